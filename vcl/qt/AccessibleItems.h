// The screen reader's interfaces for a tree control's rows, made when a reader first asks for a
// row and kept until the row's node goes, so that a reader holds one identity for each row.
// Nothing is made, and nothing costs, while no reader asks. Private to the layer.
#pragma once

#include <QAccessible>

#include <unordered_map>

class TTreeNode;
class TreeControl;

class AccessibleItems {
public:
    explicit AccessibleItems(TreeControl& control) : control_(control) {}
    ~AccessibleItems() { forgetAll(); }
    AccessibleItems(const AccessibleItems&) = delete;
    AccessibleItems& operator=(const AccessibleItems&) = delete;

    // The row's interface, made at the first call for it; none when there is no memory for
    // it: nothing a reader's call into Qt meets may throw.
    QAccessibleInterface* of(TTreeNode& node) noexcept;
    // Before a node goes, every node of its subtree; a walk that allocates nothing.
    void forgetSubtree(const TTreeNode& top);
    void forgetAll();

private:
    TreeControl& control_;
    // Storage whose insertion throws std::bad_alloc with nothing changed.
    std::unordered_map<const TTreeNode*, QAccessible::Id> ids_;
};
