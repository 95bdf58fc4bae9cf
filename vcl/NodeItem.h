// The Qt item that shows one node and is that node; private to the layer.
#pragma once

#include "vcl/TTreeNode.h"

#include <QTreeWidgetItem>

#include <cstddef>

class NodeItem : public QTreeWidgetItem, public TTreeNode {
public:
    explicit NodeItem(TTreeNodes& owner);

    // Nodes lie side by side, each in a slot of its own (SlotPool.h). After every change Qt
    // lays out all rows again and reads each row's item: items scattered through the heap
    // among labels and Qt's own allocations made that layout miss the cache at every row.
    // Qt deletes items through their virtual destructor, so the slot comes back here.
    static void* operator new(std::size_t size);
    static void operator delete(void* item) noexcept;

    static TTreeNode* nodeOf(QTreeWidgetItem* item) {
        return item ? static_cast<NodeItem*>(item) : nullptr;
    }
    static NodeItem& of(const TTreeNode& node) {
        return const_cast<NodeItem&>(static_cast<const NodeItem&>(node));
    }
};
