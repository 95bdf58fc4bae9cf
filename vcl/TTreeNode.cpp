// One node of a tree view.
#include "vcl/TTreeNode.h"

#include "vcl/QtString.h"
#include "vcl/TTreeNodes.h"

#include <QTreeWidgetItem>

String TTreeNode::Text() const {
    return fromQString(item_.text(0));
}

bool TTreeNode::Expanded() const {
    return item_.isExpanded();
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
    for (const TTreeNode* node = owner_.GetFirstNode(); node != this; node = node->GetNext())
        ++index;
    return index;
}
