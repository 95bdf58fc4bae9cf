// One node of a tree view: its label and its place among parent, children and siblings.
//
// The tree view owns its nodes; a node lives until TTreeNodes::Delete removes it, or its
// view goes. Each step to a relative (parent, first or last child, sibling) costs O(1);
// GetNext costs O(1) amortized over a walk; GetPrev walks one chain (O(depth)); AbsoluteIndex
// walks the tree in pre-order from its first node (O(position)).
#pragma once

#include "vcl/System.h"

class QTreeWidgetItem;
class TTreeNodes;

class TTreeNode {
public:
    // Made only by TTreeNodes, together with the Qt item that shows it.
    TTreeNode(TTreeNodes& owner, QTreeWidgetItem& item) : owner_(owner), item_(item) {}
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    // The label as shown, including an edit made in place by the user.
    String Text() const;
    bool Expanded() const;

    TTreeNode* Parent() const { return parent_; }
    TTreeNode* getFirstChild() const { return first_; }
    TTreeNode* GetLastChild() const { return last_; }
    bool HasChildren() const { return first_ != nullptr; }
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

    // The Qt item that shows the node, for the layer itself and for tests.
    QTreeWidgetItem& Handle() const { return item_; }

private:
    friend class TTreeNodes;

    // The next node in pre-order that still lies inside root's subtree; inside the whole tree
    // for a null root.
    TTreeNode* nextWithin(const TTreeNode* root) const;

    TTreeNodes& owner_;
    QTreeWidgetItem& item_;
    TTreeNode* parent_ = nullptr;
    TTreeNode* first_ = nullptr;
    TTreeNode* last_ = nullptr;
    TTreeNode* prev_ = nullptr;
    TTreeNode* next_ = nullptr;
};
