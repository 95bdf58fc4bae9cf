// A pre-order walk of a whole tree.
#include "vcl/PreorderWalk.h"

#include "vcl/TTreeNodes.h"

PreorderWalk::PreorderWalk(const TTreeNodes& nodes) noexcept
    : nodes_(nodes), node_(nodes.GetFirstNode()), siblings_(&nodes.topLevel_) {
    ancestorIndices_.swap(nodes.walkRoom_);
}

PreorderWalk::~PreorderWalk() {
    ancestorIndices_.clear();
    ancestorIndices_.swap(nodes_.walkRoom_);
}

void PreorderWalk::next() {
    if (node_->HasChildren()) {
        ancestorIndices_.push_back(index_);
        siblings_ = &node_->children_;
        index_ = 0;
        node_ = siblings_->front();
        return;
    }
    for (;;) {
        if (++index_ < siblings_->size()) {
            node_ = (*siblings_)[index_];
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
        siblings_ = &nodes_.childrenOf(node_->Parent());
    }
}
