// One node of a tree view: its label and its place among parent, children and siblings.
//
// The tree view owns its nodes; a node lives until TTreeNodes::Delete removes it, or its
// view goes. Each step to a relative (parent, first or last child, sibling) costs O(1);
// GetNext costs O(1) amortized over a walk; GetPrev walks one chain (O(depth)); AbsoluteIndex
// walks the tree in pre-order from its first node (O(position)).
#pragma once

#include "vcl/System.h"

#include <cstddef>
#include <vector>

class QTreeWidgetItem;
class TTreeNodes;

class TTreeNode {
public:
    // Made only by the Qt item that shows it, which the tree view owns, and deleted with it.
    TTreeNode(TTreeNodes& owner, QTreeWidgetItem& item) : item_(item), owner_(owner) {}
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    // Nodes lie side by side, each in a slot of its own (SlotPool.h), apart from the Qt items:
    // a walk reads a node for every step, and reads it from a line or two of nodes alone (each
    // node inside its item made the commands 1.3 times as slow at 200,000 entries).
    static void* operator new(std::size_t size);
    static void operator delete(void* node) noexcept;

    // The label as shown, including an edit made in place by the user.
    String Text() const;
    bool Expanded() const;
    // Shows or hides the node's children, with their own children when recurse is set.
    void Expand(bool recurse);
    void Collapse(bool recurse);

    TTreeNode* Parent() const { return parent_; }
    TTreeNode* getFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
    bool HasChildren() const { return !children_.empty(); }
    TTreeNode* getNextSibling() const { return next_; }
    TTreeNode* getPrevSibling() const { return prev_; }
    // The sibling after child, which must be a child of this node.
    TTreeNode* GetNextChild(const TTreeNode* child) const { return child ? child->next_ : nullptr; }
    // The node after this one in a pre-order walk of the whole tree, or none.
    TTreeNode* GetNext() const { return nextWithin(nullptr); }
    // The node before this one in a pre-order walk, or none for the first node.
    TTreeNode* GetPrev() const;
    // The 0-based position of this node in a pre-order walk of the whole tree.
    int AbsoluteIndex() const;
    // Whether node lies in this node's subtree, this node included; climbs node's parents.
    bool Holds(const TTreeNode* node) const;

    // The Qt item that shows the node, for the layer itself and for tests.
    QTreeWidgetItem& Handle() const;

private:
    friend class PreorderWalk;
    friend class TTreeNodes;

    // The next node in pre-order that still lies inside root's subtree; inside the whole tree
    // for a null root.
    TTreeNode* nextWithin(const TTreeNode* root) const;

    // The children in order: a walk reads its nodes from here, where Qt's arrays cost a call
    // through its model's type check for every child read (a walk of Qt's made the commands
    // 1.5 times as slow on the flat tree at 200,000 entries, 2.3 on the grouped one).
    std::vector<TTreeNode*> children_;
    TTreeNode* next_ = nullptr;
    TTreeNode* prev_ = nullptr;
    TTreeNode* parent_ = nullptr;
    QTreeWidgetItem& item_;
    TTreeNodes& owner_;
};
