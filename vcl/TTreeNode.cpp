// One node of a tree view.
#include "vcl/TTreeNode.h"

#include "vcl/NodeItem.h"
#include "vcl/QtString.h"
#include "vcl/TTreeNodes.h"

String TTreeNode::Text() const {
    return fromQString(Handle().text(0));
}

QTreeWidgetItem& TTreeNode::Handle() const {
    return NodeItem::of(*this);
}

void TTreeNode::Expand(bool recurse) {
    Handle().setExpanded(true);
    for (TTreeNode* child = first_; recurse && child; child = child->next_)
        child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    for (TTreeNode* child = first_; recurse && child; child = child->next_)
        child->Collapse(true);
    Handle().setExpanded(false);
}

TTreeNode* TTreeNode::nextWithin(const TTreeNode* root) const {
    if (first_)
        return first_;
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
    while (node->last_)
        node = node->last_;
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
