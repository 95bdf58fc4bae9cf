// The Qt item that shows one node, and carries the node with it; private to the layer.
#pragma once

#include "vcl/TTreeNode.h"

#include <QTreeWidgetItem>

class NodeItem : public QTreeWidgetItem {
public:
    NodeItem(TTreeNodes& owner, const QString& text);

    static TTreeNode* nodeOf(QTreeWidgetItem* item) {
        return item ? &static_cast<NodeItem*>(item)->node : nullptr;
    }

    TTreeNode node;
};
