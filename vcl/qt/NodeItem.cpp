// The Qt item that owns a node, and where items are kept.
#include "vcl/qt/NodeItem.h"

#include "vcl/SlotPool.h"

#include <QTreeWidget>

#include <cassert>

NodeItem::NodeItem(TTreeNodes& owner, int depth)
    : node_(std::make_unique<TTreeNode>(owner, *this)), depth_(unsigned(depth) & 0x7fffffffu) {}

void* NodeItem::operator new([[maybe_unused]] std::size_t size) {
    assert(size == sizeof(NodeItem) && "NodeItem: nothing derives from it");
    return slotsOf<NodeItem>().take();
}

void NodeItem::operator delete(void* item) noexcept {
    slotsOf<NodeItem>().giveBack(item);
}

// The tree leaves its view first, in one change, as Qt's own deletion does; then every item
// goes once it has no children left, so that Qt's destructor finds none to recurse into.
// First children go first: Qt finds a child among its siblings from the front.
void NodeItem::deleteTree(QTreeWidgetItem* top) {
    QTreeWidgetItem* parent = top->parent();
    if (!parent && top->treeWidget())
        parent = top->treeWidget()->invisibleRootItem();
    if (parent)
        parent->takeChild(parent->indexOfChild(top));
    for (QTreeWidgetItem* item = top; item;) {
        if (item->childCount() > 0) {
            item = item->child(0);
            continue;
        }
        QTreeWidgetItem* const up = item == top ? nullptr : item->parent();
        delete item;
        item = up;
    }
}
