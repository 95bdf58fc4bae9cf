// The nodes of one tree view.
#include "vcl/TTreeNodes.h"

#include "vcl/PreorderWalk.h"
#include "vcl/qt/NodeItem.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeWidget.h"

#include <algorithm>
#include <memory>

TTreeNode* TTreeNodes::Item(int index) const {
    if (index < 0 || index >= count_)
        return nullptr;
    PreorderWalk walk(*this);
    for (; index > 0; --index)
        walk.next();
    return walk.node();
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
    // What can fail in the program's own code comes first, while neither the view nor any
    // link has changed: the label, the node's memory, room for its row in the view, for walks
    // and among the siblings.
    const QString label = toQString(text);
    NodeItem* parentItem = parent ? &NodeItem::of(parent->Handle()) : nullptr;
    const int depth = parentItem ? parentItem->depth() + 1 : 0;
    auto item = std::make_unique<NodeItem>(*this, depth);
    const int rowWidth =
        qtCall("measuring a label", [&] { return view_.rowWidthUnder(parentItem, label); });
    // A walk keeps a place for each level above the node it is at, as many as the new node's
    // depth.
    if (walkRoom_.capacity() < std::size_t(depth))
        walkRoom_.reserve(2 * std::size_t(depth));
    std::vector<TTreeNode*> roomier = roomierChildren(parent);
    view_.makeRoomForRow(depth, rowWidth);
    qtCall("creating a node", [&] {
        item->setText(0, label);
        // A node made is a leaf, and says so until its first child comes: for such a row Qt's
        // layout does not ask the model whether it has children, an answer it reads from a
        // block of the item's own that lies elsewhere in the heap, one more miss every row
        // (without the flag, the commands on the flat tree at 200,000 entries took 1.1 to 1.6
        // times as long, 1.19 in the geometric mean).
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                       Qt::ItemNeverHasChildren);
        if (parentItem && !parent->HasChildren())
            view_.setFlagsOf(*parentItem, parentItem->flags() & ~Qt::ItemNeverHasChildren);
        QTreeWidgetItem* into = parentItem ? parentItem : view_.invisibleRootItem();
        const int index = before ? into->indexOfChild(&before->Handle()) : into->childCount();
        into->insertChild(index, item.get());
    });
    TTreeNode* node = NodeItem::nodeOf(item.release());
    if (roomier.capacity() > 0)
        childrenOf(parent).swap(roomier);
    link(node, parent, before);
    ++count_;
    qtCall("fitting the view to its rows",
           [&] { view_.rowCreated(NodeItem::of(node->Handle()), rowWidth); });
    return node;
}

// The items leave the view in one change, and each tree goes without the recursion of Qt's
// own deletion.
TTreeNodes::~TTreeNodes() {
    qtCall("closing the tree view", [&] {
        for (QTreeWidgetItem* item : view_.invisibleRootItem()->takeChildren())
            NodeItem::deleteTree(item);
    });
}

void TTreeNodes::Delete(TTreeNode* node) noexcept {
    if (!node)
        return;
    // The classic control's successor, chosen while the links still show it.
    TTreeNode* successor = node->next_ ? node->next_ : node->parent_ ? node->parent_ : node->prev_;
    QTreeWidgetItem* successorItem = successor ? &successor->Handle() : nullptr;
    qtCall("deleting a node", [&] {
        // The selection moves to the successor once the node is gone: before, Qt would lay
        // out every row for it, and again after the deletion. A focus frame alone moves
        // first, or Qt would select the row after it.
        const bool heldSelection = node->Holds(NodeItem::nodeOf(view_.selectedItem()));
        if (successor && !heldSelection && node->Holds(NodeItem::nodeOf(view_.currentItem())))
            view_.makeCurrent(successorItem, false);
        int size = 0;
        for (TTreeNode* n = node; n; n = n->nextWithin(node)) {
            view_.rowDeleting(NodeItem::of(n->Handle()));
            ++size;
        }
        view_.rowsDeleted();
        unlink(node);
        count_ -= size;
        // The item leaves the view and goes with its children; each is its node.
        NodeItem::deleteTree(&node->Handle());
        if (successorItem && heldSelection) {
            view_.makeCurrent(successorItem, true);
            view_.ensureVisible(*successorItem);
        }
    });
}

std::vector<TTreeNode*> TTreeNodes::roomierChildren(const TTreeNode* parent) const {
    const std::vector<TTreeNode*>& children = childrenOf(parent);
    std::vector<TTreeNode*> roomier;
    if (children.size() == children.capacity()) {
        roomier.reserve(2 * children.size() + 1);
        roomier.assign(children.begin(), children.end());
    }
    return roomier;
}

void TTreeNodes::link(TTreeNode* node, TTreeNode* parent, TTreeNode* before) noexcept {
    std::vector<TTreeNode*>& siblings = childrenOf(parent);
    const auto at = before ? std::find(siblings.begin(), siblings.end(), before) : siblings.end();
    node->parent_ = parent;
    node->next_ = before;
    node->prev_ = at == siblings.begin() ? nullptr : *(at - 1);
    if (node->prev_)
        node->prev_->next_ = node;
    if (before)
        before->prev_ = node;
    siblings.insert(at, node);
}

void TTreeNodes::unlink(TTreeNode* node) noexcept {
    std::vector<TTreeNode*>& siblings = childrenOf(node->parent_);
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    if (node->prev_)
        node->prev_->next_ = node->next_;
    if (node->next_)
        node->next_->prev_ = node->prev_;
    node->prev_ = node->next_ = nullptr;
}

// Only the rows stop being drawn: the frame and the scroll bars have nothing to wait for, and
// turning the whole view's updates back on would redraw all of them.
void TTreeNodes::BeginUpdate() noexcept {
    if (updateDepth_++ == 0)
        qtCall("suspending redrawing", [&] { view_.viewport()->setUpdatesEnabled(false); });
}

void TTreeNodes::EndUpdate() noexcept {
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0)
        qtCall("resuming redrawing", [&] { view_.viewport()->setUpdatesEnabled(true); });
}
