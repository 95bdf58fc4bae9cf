// The Qt item that shows one node and owns it, with what the view keeps of its row; private to
// the layer.
#pragma once

#include "vcl/TTreeNode.h"

#include <QTreeWidgetItem>

#include <cstddef>
#include <memory>

class NodeItem : public QTreeWidgetItem {
public:
    // depth is the node's number of ancestors: a node keeps its parent for life.
    NodeItem(TTreeNodes& owner, int depth);

    // Items lie side by side, each in a slot of its own (SlotPool.h), so that Qt's layout,
    // which reads every row's item after every change, reads them in order. Qt deletes items
    // through their virtual destructor, so the slot comes back here.
    static void* operator new(std::size_t size);
    static void operator delete(void* item) noexcept;

    // Every item of a tree view is a NodeItem.
    static NodeItem& of(QTreeWidgetItem& item) { return static_cast<NodeItem&>(item); }
    static TTreeNode* nodeOf(QTreeWidgetItem* item) { return item ? &of(*item).node() : nullptr; }
    TTreeNode& node() const { return *node_; }

    // The node's depth lives here, in room the item's slot has spare, where in the node it
    // would take a larger slot: 16 bytes an entry.
    int depth() const { return int(depth_); }

    // What the view keeps of the row, and only the view changes: whether it is open (Qt has
    // expanded it, so that its children show while it does), and its width (indentation and
    // label) while the row shows, -1 while it does not.
    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }
    int rowWidth() const { return rowWidth_; }
    void setRowWidth(int width) { rowWidth_ = width; }

    // The label, the one value the item holds: kept here rather than in Qt's lists of
    // values, each a block of its own (48 bytes an entry). Readers get it shared, uncopied.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    // Deletes an item and its subtree, each item with its node, at any depth: Qt's destructor
    // deletes an item's children recursively, a call deeper for every level.
    static void deleteTree(QTreeWidgetItem* top);

private:
    static bool isLabel(int column, int role) {
        return column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole);
    }

    const std::unique_ptr<TTreeNode> node_;
    QString label_;
    int rowWidth_ = -1;
    unsigned depth_ : 31;
    bool open_ : 1 = false;
};
