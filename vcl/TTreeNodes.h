// The nodes of one tree view: creating, finding and deleting them.
//
// Node count and the steps between relatives cost O(1); creation costs O(1) plus, when the
// node goes in before others, finding its place among its siblings and moving the ones after
// it along their array, as Qt does in its own; Item walks the tree in pre-order (O(index));
// Delete costs O(size of the deleted subtree), plus closing the gap among the siblings. Every
// change goes through this class, which tells the view of it (TreeWidget.h), so the links and
// the arrays of children each node keeps always match what the view shows.
#pragma once

#include "vcl/TTreeNode.h"

#include <cstddef>
#include <vector>

class TreeWidget;

class TTreeNodes {
public:
    // A small tree needs little room for walks: it is made at once, with the view.
    explicit TTreeNodes(TreeWidget& view) : view_(view) { walkRoom_.reserve(64); }
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    // The number of nodes in the whole tree.
    int Count() const { return count_; }
    // The node at a pre-order position, or none when index is outside 0 .. Count() - 1.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return topLevel_.empty() ? nullptr : topLevel_.front(); }

    // Each creation makes a node that is neither selected nor expanded, and expands no parent.
    // Creates a node as the last sibling of sibling; at top level when sibling is none.
    TTreeNode* Add(TTreeNode* sibling, const String& text);
    // Creates a node as the last child of parent; at top level when parent is none.
    TTreeNode* AddChild(TTreeNode* parent, const String& text);
    // Creates a node immediately before sibling, under the same parent; last at top level
    // when sibling is none.
    TTreeNode* Insert(TTreeNode* sibling, const String& text);
    // Removes a node together with its whole subtree. When the subtree holds the selection,
    // the classic control's choice is selected first: the node's next sibling, else its
    // parent, else its previous sibling; nothing only when the tree is left empty.
    void Delete(TTreeNode* node) noexcept;

    // Suspend and resume redrawing around a batch of changes; calls nest.
    void BeginUpdate() noexcept;
    void EndUpdate() noexcept;

private:
    friend class PreorderWalk;
    friend class TTreeNode;

    TTreeNode* create(TTreeNode* parent, TTreeNode* before, const String& text);
    std::vector<TTreeNode*>& childrenOf(TTreeNode* parent) {
        return parent ? parent->children_ : topLevel_;
    }
    const std::vector<TTreeNode*>& childrenOf(const TTreeNode* parent) const {
        return parent ? parent->children_ : topLevel_;
    }
    // The children of parent in a larger array when theirs is full, else nothing: made aside,
    // so that a failure before the new child is linked in leaves the parent's array as it was.
    std::vector<TTreeNode*> roomierChildren(const TTreeNode* parent) const;
    // Links a node in before sibling, last when that is none; the parent's children have room
    // for it, so that nothing fails.
    void link(TTreeNode* node, TTreeNode* parent, TTreeNode* before) noexcept;
    void unlink(TTreeNode* node) noexcept;

    TreeWidget& view_;
    std::vector<TTreeNode*> topLevel_;
    int count_ = 0;
    int updateDepth_ = 0;
    // What a walk borrows to remember its place on each level: room for one place for each
    // level of the deepest node there has been; made as nodes are made.
    mutable std::vector<std::size_t> walkRoom_;
};
