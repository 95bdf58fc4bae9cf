// Steps of the walks the tree control makes over a subtree, each O(1) amortized over a walk
// and none calling itself: a walk of any depth needs no stack. Private to the layer.
#pragma once

#include "vcl/TTreeNode.h"

namespace TreeWalks {

// The node after this one in a pre-order walk of top's subtree, or none after its last.
inline TTreeNode* nextWithin(const TTreeNode& node, const TTreeNode& top) {
    if (TTreeNode* child = node.getFirstChild())
        return child;
    for (const TTreeNode* n = &node; n != &top; n = n->Parent()) {
        if (TTreeNode* next = n->getNextSibling())
            return next;
    }
    return nullptr;
}

// The same, passing over the children of every closed node: the rows that show beneath top
// while it and every node on the way are open.
inline TTreeNode* nextShownWithin(const TTreeNode& node, const TTreeNode& top) {
    if (node.Expanded() || &node == &top) {
        if (TTreeNode* child = node.getFirstChild())
            return child;
    }
    for (const TTreeNode* n = &node; n != &top; n = n->Parent()) {
        if (TTreeNode* next = n->getNextSibling())
            return next;
    }
    return nullptr;
}

// The first node after the whole of node's subtree in pre-order, or none.
inline TTreeNode* afterSubtree(const TTreeNode& node) {
    for (const TTreeNode* n = &node; n; n = n->Parent()) {
        if (TTreeNode* next = n->getNextSibling())
            return next;
    }
    return nullptr;
}

// The last row that shows beneath an open node, or the node itself.
inline TTreeNode* lastShownBeneath(TTreeNode& node) {
    TTreeNode* last = &node;
    while (last->Expanded() && last->HasChildren())
        last = last->GetLastChild();
    return last;
}

} // namespace TreeWalks
