// A tree view as a screen reader meets it.
#include "vcl/qt/TreeAccessible.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/TreeControl.h"
#include "vcl/qt/TreeItemAccessible.h"
#include "vcl/qt/UserCommand.h"

// Shows the tree control to a screen reader as a flat table of one column, holding just the rows
// that show. A child's index is its row number, so the child, cell and selection queries all turn
// rows into nodes and back through the control. Each answer is read from the control at the time
// of the call.
TreeAccessible::TreeAccessible(TreeControl& control)
    : QAccessibleWidget(&control, QAccessible::Tree) {}

TreeControl& TreeAccessible::control() const {
    return *static_cast<TreeControl*>(widget());
}

int TreeAccessible::childCount() const {
    return control().shownRowCount();
}

QAccessibleInterface* TreeAccessible::child(int index) const {
    TTreeNode* node = control().shownRow(index);
    return node ? control().accessibleItems().of(*node) : nullptr;
}

// Null or an interface of another kind fails the cast and gets -1.
int TreeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const TreeItemAccessible*>(child);
    return row ? control().rowOf(row->node()) : -1;
}

QAccessibleInterface* TreeAccessible::childAt(int x, int y) const {
    // The point comes in screen coordinates; one outside the viewport, as on a scroll bar, meets
    // no row.
    const QPoint at = control().viewport()->mapFromGlobal(QPoint(x, y));
    TTreeNode* node = control().viewport()->rect().contains(at) ? control().nodeAt(at) : nullptr;
    return node ? control().accessibleItems().of(*node) : nullptr;
}

QAccessibleInterface* TreeAccessible::focusChild() const {
    TTreeNode* node = control().current();
    return node && control().rowOf(*node) >= 0 ? control().accessibleItems().of(*node) : nullptr;
}

void* TreeAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The caller gets a bare void pointer, so the cast must pick the table base's own address
    // first.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TreeAccessible::cellAt(int row, int column) const {
    return column == 0 ? child(row) : nullptr;
}

int TreeAccessible::selectedRowCount() const {
    TTreeNode* node = control().selected();
    return node && control().rowOf(*node) >= 0 ? 1 : 0;
}

QList<int> TreeAccessible::selectedRows() const {
    TTreeNode* node = control().selected();
    const int row = node ? control().rowOf(*node) : -1;
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

QList<QAccessibleInterface*> TreeAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows()) {
        if (QAccessibleInterface* cell = child(row))
            cells << cell;
    }
    return cells;
}

bool TreeAccessible::isRowSelected(int row) const {
    TTreeNode* node = control().shownRow(row);
    // Without the null test, a row out of range would count as selected whenever nothing is.
    return node && node == control().selected();
}

bool TreeAccessible::selectRow(int row) {
    TTreeNode* node = control().shownRow(row);
    if (!node)
        return false;
    asCommand([&] { control().choose(node); });
    // Reports the selection as the command left it; the node is only compared, not read.
    return control().selected() == node;
}
