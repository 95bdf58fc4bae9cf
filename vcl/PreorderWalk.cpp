// A pre-order walk of a whole tree.
#include "vcl/PreorderWalk.h"

#include "vcl/NodeItem.h"
#include "vcl/TTreeNodes.h"
#include "vcl/TreeWidget.h"

namespace {

// How many siblings ahead of the walk their nodes are fetched.
constexpr int readAhead = 16;

// The node of a child by reference: a pointer conversion tests for null, and the compiler
// may make that test wait for the node the walk has just read, chaining every step to the
// one before.
TTreeNode& nodeAt(const QTreeWidgetItem& parent, int index) {
    return static_cast<NodeItem&>(*parent.child(index));
}

} // namespace

PreorderWalk::PreorderWalk(const TTreeNodes& nodes)
    : node_(nodes.GetFirstNode()), arraysMatchLinks_(nodes.pending_.empty()) {
    siblings_ = arraysMatchLinks_ ? nodes.view_.invisibleRootItem() : nullptr;
}

void PreorderWalk::next() {
    if (TTreeNode* child = node_->getFirstChild()) {
        siblings_ = arraysMatchLinks_ ? &node_->Handle() : nullptr;
        index_ = 0;
        node_ = child;
        return;
    }
    TTreeNode* from = node_;
    if (siblings_) {
        const int count = siblings_->childCount();
        if (++index_ < count) {
            // Asks for a sibling further on before it is needed, so that its node has arrived
            // from memory by the time the walk gets there.
            if (index_ + readAhead < count)
                __builtin_prefetch(&nodeAt(*siblings_, index_ + readAhead));
            node_ = &nodeAt(*siblings_, index_);
            return;
        }
        // The run of siblings is over; the links take the walk on from the parent.
        siblings_ = nullptr;
        from = node_->Parent();
    }
    for (TTreeNode* node = from; node; node = node->Parent()) {
        if (node->getNextSibling()) {
            node_ = node->getNextSibling();
            return;
        }
    }
    node_ = nullptr;
}
