// A tree view as a screen reader meets it.
#include "vcl/qt/TreeAccessible.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/TreeControl.h"
#include "vcl/qt/TreeItemAccessible.h"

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

int TreeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // An interface that is not a row's gives -1, and so does a row hidden under a closed ancestor.
    const auto* row = dynamic_cast<const TreeItemAccessible*>(child);
    return row ? control().rowOf(row->node()) : -1;
}

QAccessibleInterface* TreeAccessible::childAt(int x, int y) const {
    const QPoint at = control().viewport()->mapFromGlobal(QPoint(x, y));
    // The bounds are checked first because nodeAt goes by height alone: a point beside the view,
    // or below it, could still find a row.
    TTreeNode* node = control().viewport()->rect().contains(at) ? control().nodeAt(at) : nullptr;
    return node ? control().accessibleItems().of(*node) : nullptr;
}

QAccessibleInterface* TreeAccessible::focusChild() const {
    TTreeNode* node = control().current();
    // The current node can lie beneath a closed ancestor; it then has no row, and no child is
    // reported as focused.
    return node && control().rowOf(*node) >= 0 ? control().accessibleItems().of(*node) : nullptr;
}
