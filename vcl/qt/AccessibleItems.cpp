// The screen reader's interfaces for a tree view's rows.
#include "vcl/qt/AccessibleItems.h"

#include "vcl/qt/TreeItemAccessible.h"

AccessibleItems::~AccessibleItems() {
    for (const QAccessible::Id id : std::as_const(ids_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* AccessibleItems::of(QTreeWidgetItem& item) {
    const auto found = ids_.constFind(&item);
    if (found != ids_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* row = new TreeItemAccessible(view_, item);
    ids_.insert(&item, QAccessible::registerAccessibleInterface(row));
    return row;
}

void AccessibleItems::forget(QTreeWidgetItem& item) {
    const auto found = ids_.constFind(&item);
    if (found == ids_.constEnd())
        return;
    QAccessible::deleteAccessibleInterface(*found);
    ids_.erase(found);
}
