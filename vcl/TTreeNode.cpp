// One node of a tree view.
#include "vcl/TTreeNode.h"

#include "vcl/PreorderWalk.h"
#include "vcl/SlotPool.h"
#include "vcl/TTreeNodes.h"
#include "vcl/qt/NodeItem.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeWidget.h"

#include <QTreeWidgetItem>

#include <cassert>

String TTreeNode::Text() const {
    return fromQString(Handle().text(0));
}

bool TTreeNode::Expanded() const {
    return NodeItem::of(item_).isOpen();
}

QTreeWidgetItem& TTreeNode::Handle() const {
    return item_;
}

void* TTreeNode::operator new([[maybe_unused]] std::size_t size) {
    assert(size == sizeof(TTreeNode) && "TTreeNode: nothing derives from it");
    return slotsOf<TTreeNode>().take();
}

void TTreeNode::operator delete(void* node) noexcept {
    slotsOf<TTreeNode>().giveBack(node);
}

// With recurse, the subtree's nodes follow in pre-order, one at a time: no call deeper for a
// deeper level.
void TTreeNode::Expand(bool recurse) {
    qtCall("expanding a node", [&] {
        Handle().setExpanded(true);
        for (TTreeNode* node = recurse ? getFirstChild() : nullptr; node;
             node = node->nextWithin(this))
            node->Handle().setExpanded(true);
    });
    owner_.view_.reportLostRows();
}

void TTreeNode::Collapse(bool recurse) {
    qtCall("collapsing a node", [&] {
        Handle().setExpanded(false);
        for (TTreeNode* node = recurse ? getFirstChild() : nullptr; node;
             node = node->nextWithin(this))
            node->Handle().setExpanded(false);
    });
}

TTreeNode* TTreeNode::nextWithin(const TTreeNode* root) const {
    if (!children_.empty())
        return children_.front();
    for (const TTreeNode* node = this; node != root; node = node->parent_) {
        if (node->next_)
            return node->next_;
    }
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
    if (!prev_)
        return parent_;
    TTreeNode* node = prev_;
    while (node->HasChildren())
        node = node->children_.back();
    return node;
}

int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    for (PreorderWalk walk(owner_); walk.node() != this; walk.next())
        ++index;
    return index;
}

bool TTreeNode::Holds(const TTreeNode* node) const {
    for (; node; node = node->parent_) {
        if (node == this)
            return true;
    }
    return false;
}
