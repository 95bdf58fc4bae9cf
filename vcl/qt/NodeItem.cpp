// The Qt item that owns a node, and where items are kept.
#include "vcl/qt/NodeItem.h"

#include "vcl/SlotPool.h"
#include "vcl/qt/TreeWidget.h"

#include <QTreeWidget>

#include <cassert>

NodeItem::NodeItem(TTreeNodes& owner, int depth)
    : node_(std::make_unique<TTreeNode>(owner, *this)), depth_(unsigned(depth) & 0x7fffffffu) {}

QVariant NodeItem::data(int column, int role) const {
    return isLabel(column, role) ? QVariant(label_) : QTreeWidgetItem::data(column, role);
}

// Tells the view of a change as Qt's own item does, and of no change when the label stays.
void NodeItem::setData(int column, int role, const QVariant& value) {
    if (!isLabel(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    QString label = value.toString();
    if (label == label_)
        return;
    label_.swap(label);
    if (QTreeWidget* shownIn = treeWidget())
        static_cast<TreeWidget*>(shownIn)->labelSet(*this);
}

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
