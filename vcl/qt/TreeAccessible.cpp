// A tree view as a screen reader meets it.
#include "vcl/qt/TreeAccessible.h"

#include "vcl/qt/TreeItemAccessible.h"
#include "vcl/qt/TreeWidget.h"

TreeAccessible::TreeAccessible(TreeWidget& view) : QAccessibleWidget(&view, QAccessible::Tree) {}

TreeWidget& TreeAccessible::view() const {
    return *static_cast<TreeWidget*>(widget());
}

int TreeAccessible::childCount() const {
    return view().shownRowCount();
}

QAccessibleInterface* TreeAccessible::child(int index) const {
    QTreeWidgetItem* item = view().shownRow(index);
    return item ? view().accessibleItems().of(*item) : nullptr;
}

int TreeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const TreeItemAccessible*>(child);
    return row && row->isValid() ? view().rowOf(row->item()) : -1;
}

QAccessibleInterface* TreeAccessible::childAt(int x, int y) const {
    const QPoint at = view().viewport()->mapFromGlobal(QPoint(x, y));
    QTreeWidgetItem* item = view().viewport()->rect().contains(at) ? view().itemAt(at) : nullptr;
    return item ? view().accessibleItems().of(*item) : nullptr;
}

QAccessibleInterface* TreeAccessible::focusChild() const {
    QTreeWidgetItem* item = view().currentItem();
    return item && view().rowOf(*item) >= 0 ? view().accessibleItems().of(*item) : nullptr;
}
