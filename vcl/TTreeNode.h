// One node of a tree view: its label, its place among parent, children and siblings, whether it
// is open, and what the control that shows it keeps to place its row.
//
// The tree view owns its nodes; a node lives until TTreeNodes::Delete removes it, or its view
// goes. A node is two parts, each in a slot of its own beside the others of its kind, in the
// order the nodes were made (SlotPool.h): the links a walk reads, 32 bytes, and a body of one
// cache line with the rest, which a walk never reads (against one node of both:
// bench/ablations/node-apart.patch).
//
// Each step to a relative (parent, first or last child, sibling) costs O(1); GetNext costs O(1)
// amortized over a walk; GetPrev descends one chain (O(depth)); AbsoluteIndex walks the tree in
// pre-order from its first node (O(position)).
#pragma once

#include "vcl/String.h"
#include "vcl/TreeRow.h"
#include "vcl/WorkCount.h"

#include <cstddef>

class TTreeNodes;

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    // The label as shown, including an edit made in place by the user.
    const String& Text() const;
    // Relabels the node, as an edit in place does; leaves the label as it was should it throw.
    void SetText(const String& text);
    bool Expanded() const { return body_->row.open; }
    // Shows or hides the node's children, with their own children when recurse is set.
    void Expand(bool recurse);
    void Collapse(bool recurse);

    // Each step to a relative counts as one step of work (WorkCount.h).
    TTreeNode* Parent() const { return WorkCount::step(), parent_; }
    TTreeNode* getFirstChild() const { return WorkCount::step(), firstChild_; }
    TTreeNode* GetLastChild() const {
        WorkCount::step();
        return firstChild_ ? firstChild_->body_->prev : nullptr;
    }
    bool HasChildren() const { return firstChild_ != nullptr; }
    TTreeNode* getNextSibling() const { return WorkCount::step(), next_; }
    // A first child's body keeps the last sibling as its previous one, so that the last child
    // is found at once; a first child is the one whose previous sibling is not followed by it.
    TTreeNode* getPrevSibling() const {
        WorkCount::step();
        TTreeNode* prev = body_->prev;
        return prev->next_ == this ? prev : nullptr;
    }
    // The sibling after child, which must be a child of this node.
    TTreeNode* GetNextChild(const TTreeNode* child) const { return child ? child->next_ : nullptr; }
    // The node after this one in a pre-order walk of the whole tree, or none.
    TTreeNode* GetNext() const;
    // The node before this one in a pre-order walk, or none for the first node.
    TTreeNode* GetPrev() const;
    // The 0-based position of this node in a pre-order walk of the whole tree.
    int AbsoluteIndex() const;
    // Whether node lies in this node's subtree, this node included; climbs node's parents.
    bool Holds(const TTreeNode* node) const;

    TTreeNodes& Owner() const { return body_->owner; }
    // What the control that shows the node keeps of its row, for that control alone.
    TreeRow& Row(TreeRowKey) const { return WorkCount::step(), body_->row; }

private:
    friend class TTreeNodes;

    struct Body {
        static void* operator new(std::size_t size);
        static void operator delete(void* body) noexcept;

        // The previous sibling; for a first child, the last of its siblings.
        TTreeNode* prev;
        TTreeNodes& owner;
        String label;
        TreeRow row;
    };

    // Made and freed by the node collection alone.
    TTreeNode(TTreeNodes& owner, const String& label, const TreeRow& row);
    ~TTreeNode();
    static void* operator new(std::size_t size);
    static void operator delete(void* node) noexcept;

    // The next node in pre-order, for a node known not to be the last one. Inline, for a walk's
    // loop to hold it (bench/ablations/inline-step.patch).
    const TTreeNode* following() const {
        WorkCount::step();
        if (firstChild_)
            return firstChild_;
        const TTreeNode* node = this;
        while (!node->next_) {
            WorkCount::step();
            node = node->parent_;
        }
        return node->next_;
    }

    TTreeNode* firstChild_ = nullptr;
    TTreeNode* next_ = nullptr;
    TTreeNode* parent_ = nullptr;
    Body* const body_;
};
static_assert(sizeof(TTreeNode) == 32, "a walk reads 32 bytes a node");
