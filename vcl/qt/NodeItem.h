// The Qt item that shows one node and owns it; private to the layer.
#pragma once

#include "vcl/TTreeNode.h"

#include <QTreeWidgetItem>

#include <cstddef>
#include <memory>

class NodeItem : public QTreeWidgetItem {
public:
    explicit NodeItem(TTreeNodes& owner);

    // Items lie side by side, each in a slot of its own (SlotPool.h), so that Qt's layout,
    // which reads every row's item after every change, reads them in order. Qt deletes items
    // through their virtual destructor, so the slot comes back here.
    static void* operator new(std::size_t size);
    static void operator delete(void* item) noexcept;

    static TTreeNode* nodeOf(QTreeWidgetItem* item) {
        return item ? static_cast<NodeItem*>(item)->node_.get() : nullptr;
    }
    // Deletes an item and its subtree, each item with its node, at any depth: Qt's destructor
    // deletes an item's children recursively, a call deeper for every level.
    static void deleteTree(QTreeWidgetItem* top);

private:
    const std::unique_ptr<TTreeNode> node_;
};
