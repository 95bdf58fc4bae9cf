// The screen reader's interfaces for a tree view's rows, made when a reader first asks for a
// row and kept until the row goes, so that a reader holds one identity for each row. Nothing
// is made, and nothing costs, while no reader asks. Private to the layer.
#pragma once

#include <QAccessible>
#include <QHash>

class QTreeWidgetItem;
class TreeWidget;

class AccessibleItems {
public:
    explicit AccessibleItems(TreeWidget& view) : view_(view) {}
    ~AccessibleItems();
    AccessibleItems(const AccessibleItems&) = delete;
    AccessibleItems& operator=(const AccessibleItems&) = delete;

    QAccessibleInterface* of(QTreeWidgetItem& item);
    bool empty() const { return ids_.isEmpty(); }
    // Before item goes.
    void forget(QTreeWidgetItem& item);

private:
    TreeWidget& view_;
    QHash<const QTreeWidgetItem*, QAccessible::Id> ids_;
};
