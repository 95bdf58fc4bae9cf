// The nodes of one tree view.
#include "vcl/TTreeNodes.h"

#include "vcl/AllocationFaults.h"
#include "vcl/NodeItem.h"
#include "vcl/QtString.h"
#include "vcl/TreeWidget.h"

#include <memory>

NodeItem::NodeItem(TTreeNodes& owner, const QString& text) : TTreeNode(owner) {
    setText(0, text);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

TTreeNode* TTreeNodes::Item(int index) const {
    if (index < 0 || index >= count_)
        return nullptr;
    TTreeNode* node = first_;
    for (; index > 0; --index)
        node = node->GetNext();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const String& text) {
    return create(sibling ? sibling->parent_ : nullptr, nullptr, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const String& text) {
    return create(parent, nullptr, text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const String& text) {
    return create(sibling ? sibling->parent_ : nullptr, sibling, text);
}

TTreeNode* TTreeNodes::create(TTreeNode* parent, TTreeNode* before, const String& text) {
    // A failed allocation throws here, before the view or any link has changed.
    AllocationFaults::Check();
    auto item = std::make_unique<NodeItem>(*this, toQString(text));
    QTreeWidgetItem* parentItem = parent ? &parent->Handle() : view_.invisibleRootItem();
    const int index =
        before ? parentItem->indexOfChild(&before->Handle()) : parentItem->childCount();
    parentItem->insertChild(index, item.get());
    TTreeNode* node = item.release();
    link(node, parent, before);
    ++count_;
    view_.nodeCreated(*node);
    return node;
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node)
        return;
    // Chosen before the deletion, Qt has no new current item to search for.
    TTreeNode* selected = handOnSelection(*node);
    view_.nodeDeleting(*node);
    int size = 1;
    for (const TTreeNode* n = node->first_; n; n = n->nextWithin(node))
        ++size;
    unlink(node);
    count_ -= size;
    // Qt takes the item out of the view and deletes it with its children; each is its node.
    delete &node->Handle();
    if (selected)
        view_.scrollToItem(&selected->Handle());
}

TTreeNode* TTreeNodes::handOnSelection(TTreeNode& node) {
    TTreeNode* successor = node.next_ ? node.next_ : node.parent_ ? node.parent_ : node.prev_;
    if (!successor)
        return nullptr;
    if (node.Holds(view_.selectedNode())) {
        view_.makeCurrent(successor, true);
        return successor;
    }
    if (node.Holds(NodeItem::nodeOf(view_.currentItem())))
        view_.makeCurrent(successor, false);
    return nullptr;
}

void TTreeNodes::link(TTreeNode* node, TTreeNode* parent, TTreeNode* before) {
    node->parent_ = parent;
    node->next_ = before;
    node->prev_ = before ? before->prev_ : lastChildOf(parent);
    (node->prev_ ? node->prev_->next_ : firstChildOf(parent)) = node;
    (before ? before->prev_ : lastChildOf(parent)) = node;
}

void TTreeNodes::unlink(TTreeNode* node) {
    (node->prev_ ? node->prev_->next_ : firstChildOf(node->parent_)) = node->next_;
    (node->next_ ? node->next_->prev_ : lastChildOf(node->parent_)) = node->prev_;
    node->prev_ = node->next_ = nullptr;
}

void TTreeNodes::BeginUpdate() {
    if (updateDepth_++ == 0)
        view_.setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        view_.setUpdatesEnabled(true);
}
