// A pre-order walk of a whole tree.
#include "vcl/PreorderWalk.h"

#include "vcl/TTreeNodes.h"

namespace {

// How many siblings ahead a walk asks for nodes: enough to keep several in flight.
constexpr std::size_t lookahead = 16;

} // namespace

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
            // Each step waits for its node, to see whether it has children; asking for a
            // node a few steps ahead lets the wait for it overlap the steps before it.
            if (index_ + lookahead < siblings_->size())
                __builtin_prefetch((*siblings_)[index_ + lookahead]);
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
