// The Qt item that shows one node and is that node; private to the layer.
#pragma once

#include "vcl/TTreeNode.h"

#include <QTreeWidgetItem>

class NodeItem : public QTreeWidgetItem, public TTreeNode {
public:
    explicit NodeItem(TTreeNodes& owner);

    static TTreeNode* nodeOf(QTreeWidgetItem* item) {
        return item ? static_cast<NodeItem*>(item) : nullptr;
    }
    static NodeItem& of(const TTreeNode& node) {
        return const_cast<NodeItem&>(static_cast<const NodeItem&>(node));
    }
};
