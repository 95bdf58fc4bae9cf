// The nodes of one tree view: creating, finding and deleting them.
//
// Node count, creation and the steps between relatives cost O(1), but for a new node's depth,
// which the parent already knows; Item walks the tree in pre-order (O(index)); Delete costs
// O(size of the deleted subtree). Every change goes through this class, which tells the view of
// it (TreeNodesView.h), so that what the view shows always matches the links.
#pragma once

#include "vcl/TTreeNode.h"
#include "vcl/TreeNodesView.h"

class TTreeNodes {
public:
    explicit TTreeNodes(TreeNodesView& view) : view_(view) {}
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    // The number of nodes in the whole tree.
    int Count() const { return count_; }
    // The node at a pre-order position, or none when index is outside 0 .. Count() - 1.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return first_; }

    // Each creation makes a node that is neither selected nor expanded, and expands no parent.
    // Creates a node as the last sibling of sibling; at top level when sibling is none.
    TTreeNode* Add(TTreeNode* sibling, const String& text);
    // Creates a node as the last child of parent; at top level when parent is none.
    TTreeNode* AddChild(TTreeNode* parent, const String& text);
    // Creates a node immediately before sibling, under the same parent; last at top level
    // when sibling is none.
    TTreeNode* Insert(TTreeNode* sibling, const String& text);
    // Removes a node together with its whole subtree. When the subtree holds the selection,
    // the view selects the classic control's choice instead: the node's next sibling, else its
    // parent, else its previous sibling; nothing only when the tree is left empty.
    void Delete(TTreeNode* node) noexcept;

    // Suspend and resume redrawing around a batch of changes; calls nest, and an EndUpdate
    // without its BeginUpdate does nothing.
    void BeginUpdate() noexcept;
    void EndUpdate() noexcept;

    TreeNodesView& View() const { return view_; }

private:
    TTreeNode* create(TTreeNode* parent, TTreeNode* before, const String& text);
    // Links a node in before sibling, last among parent's children when that is none.
    void link(TTreeNode* node, TTreeNode* parent, TTreeNode* before) noexcept;
    void unlink(TTreeNode* node) noexcept;
    // Frees a node and its subtree, one node at a time at any depth; returns how many.
    static int free(TTreeNode* top) noexcept;

    TreeNodesView& view_;
    TTreeNode* first_ = nullptr;
    int count_ = 0;
    int updateDepth_ = 0;
};
