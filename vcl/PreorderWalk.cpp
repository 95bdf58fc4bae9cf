// A pre-order walk of a whole tree.
#include "vcl/PreorderWalk.h"

#include "vcl/NodeItem.h"
#include "vcl/TTreeNodes.h"
#include "vcl/TreeWidget.h"

namespace {

// The node of a child by reference: a pointer conversion tests for null, and the compiler
// may make that test wait for the node the walk has just read, chaining every step to the
// one before.
TTreeNode& nodeAt(const QTreeWidgetItem& parent, int index) {
    return static_cast<NodeItem&>(*parent.child(index));
}

} // namespace

PreorderWalk::PreorderWalk(const TTreeNodes& nodes) noexcept
    : nodes_(nodes), node_(nodes.GetFirstNode()), followLinks_(!nodes.pending_.empty()),
      siblings_(nodes.view_.invisibleRootItem()) {
    ancestorIndices_.swap(nodes.walkRoom_);
}

PreorderWalk::~PreorderWalk() {
    ancestorIndices_.clear();
    ancestorIndices_.swap(nodes_.walkRoom_);
}

void PreorderWalk::next() {
    if (followLinks_) {
        node_ = node_->GetNext();
        return;
    }
    if (TTreeNode* child = node_->getFirstChild()) {
        ancestorIndices_.push_back(index_);
        siblings_ = &node_->Handle();
        index_ = 0;
        node_ = child;
        return;
    }
    for (;;) {
        if (++index_ < siblings_->childCount()) {
            node_ = &nodeAt(*siblings_, index_);
            return;
        }
        // The run is over; the walk goes on after the parent, among the parent's siblings.
        if (ancestorIndices_.empty()) {
            node_ = nullptr;
            return;
        }
        index_ = ancestorIndices_.back();
        ancestorIndices_.pop_back();
        node_ = node_->Parent();
        siblings_ = node_->Parent() ? &node_->Parent()->Handle() : nodes_.view_.invisibleRootItem();
    }
}
