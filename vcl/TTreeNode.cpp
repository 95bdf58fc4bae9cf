// One node of a tree view.
#include "vcl/TTreeNode.h"

#include "vcl/SlotPool.h"
#include "vcl/TTreeNodes.h"

#include <cassert>
#include <utility>

// The body starts with the node as its own previous sibling, since a node alone is also the last
// of its siblings. Should making the body throw, the new expression gives the node's slot back.
TTreeNode::TTreeNode(TTreeNodes& owner, const String& label, const TreeRow& row)
    : body_(new Body{this, owner, label, row}) {}

TTreeNode::~TTreeNode() {
    delete body_;
}

void* TTreeNode::operator new([[maybe_unused]] std::size_t size) {
    assert(size == sizeof(TTreeNode) && "TTreeNode: nothing derives from it");
    return slotsOf<TTreeNode>().take();
}

void TTreeNode::operator delete(void* node) noexcept {
    slotsOf<TTreeNode>().giveBack(node);
}

void* TTreeNode::Body::operator new([[maybe_unused]] std::size_t size) {
    assert(size == sizeof(Body) && "TTreeNode::Body: nothing derives from it");
    return slotsOf<Body>().take();
}

void TTreeNode::Body::operator delete(void* body) noexcept {
    slotsOf<Body>().giveBack(body);
}

const String& TTreeNode::Text() const {
    return body_->label;
}

// What can fail comes first: measuring the new label and copying it.
void TTreeNode::SetText(const String& text) {
    TreeNodesView& view = Owner().View();
    const int width = view.rowWidth(int(body_->row.depth), text);
    String label(text);
    // Moving swaps the two blocks and cannot throw; the old text goes with the local label when
    // the function returns.
    body_->label = std::move(label);
    view.labelChanged(*this, width);
}

void TTreeNode::Expand(bool recurse) {
    Owner().View().expand(*this, recurse);
}

void TTreeNode::Collapse(bool recurse) {
    Owner().View().collapse(*this, recurse);
}

TTreeNode* TTreeNode::GetNext() const {
    if (firstChild_)
        return firstChild_;
    // The climb begins at this node, so its own next sibling is tried before those of its
    // ancestors; passing a top-level node without one ends the walk.
    for (const TTreeNode* node = this; node; node = node->parent_) {
        WorkCount::step();
        if (node->next_)
            return node->next_;
    }
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* node = getPrevSibling();
    if (!node)
        return parent_;
    // The node before is the last one in the previous sibling's subtree, found by taking last
    // children down to a leaf.
    while (node->firstChild_)
        node = node->GetLastChild();
    return node;
}

int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    // The loop has no check for the end: this node must be linked into its owner's tree, or
    // following() would climb past the last root.
    for (const TTreeNode* node = Owner().GetFirstNode(); node != this; node = node->following())
        ++index;
    return index;
}

bool TTreeNode::Holds(const TTreeNode* node) const {
    // A null node is held by nobody and gives false.
    for (; node; node = node->parent_) {
        WorkCount::step();
        if (node == this)
            return true;
    }
    return false;
}
