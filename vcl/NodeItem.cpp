// The Qt item that owns a node, and where items are kept.
#include "vcl/NodeItem.h"

#include "vcl/SlotPool.h"

#include <cassert>

NodeItem::NodeItem(TTreeNodes& owner) : node_(std::make_unique<TTreeNode>(owner, *this)) {}

void* NodeItem::operator new([[maybe_unused]] std::size_t size) {
    assert(size == sizeof(NodeItem) && "NodeItem: nothing derives from it");
    return slotsOf<NodeItem>().take();
}

void NodeItem::operator delete(void* item) noexcept {
    slotsOf<NodeItem>().giveBack(item);
}
