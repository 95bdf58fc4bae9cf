// The Qt view behind a tree view, made to behave as the classic control.
#include "vcl/qt/TreeWidget.h"

#include "vcl/AllocationOrigin.h"
#include "vcl/TApplication.h"
#include "vcl/qt/LabelDelegate.h"
#include "vcl/qt/NodeItem.h"
#include "vcl/qt/QtCall.h"

#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>

#include <algorithm>
#include <new>

namespace {

constexpr int indent = 19;

// Visits every row beneath node that shows while node is expanded, with its depth: the
// children of node, and beneath each expanded one its own children, in pre-order. Iterative,
// so that a chain of any depth is safe.
template <class Visit> void eachRowBeneath(TTreeNode& node, int childDepth, Visit visit) {
    int depth = childDepth;
    TTreeNode* n = node.getFirstChild();
    while (n) {
        visit(*n, depth);
        if (n->Expanded() && n->HasChildren()) {
            n = n->getFirstChild();
            ++depth;
            continue;
        }
        while (n != &node && !n->getNextSibling()) {
            n = n->Parent();
            --depth;
        }
        n = n == &node ? nullptr : n->getNextSibling();
    }
}

} // namespace

TreeWidget::TreeWidget(QWidget* parent)
    : ClassicTreeView(parent), tip_(this, viewport()), accessibleItems_(*this) {
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setIndentation(indent);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new LabelDelegate(this));

    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        calledBack([&] { expandedNode(*NodeItem::nodeOf(item)); });
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        calledBack([&] { collapsedNode(*NodeItem::nodeOf(item)); });
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        calledBack([&] { labelChanged(*NodeItem::nodeOf(item)); });
    });
}

// What a callback does is the layer's own code again, though Qt calls it; its own calls into
// Qt go through qtCall as anywhere else.
template <class LayerCode> void TreeWidget::calledBack(LayerCode layerCode) {
    const AllocationOrigin::CalledBack layer;
    layerCode();
    if (rowsLost_ && !Application->Dispatching())
        Application->Dispatch([this](TObject*) { reportLostRows(); }, nullptr);
}

void TreeWidget::setFlagsOf(QTreeWidgetItem& item, Qt::ItemFlags flags) {
    changingFlags_ = true;
    item.setFlags(flags);
    changingFlags_ = false;
}

void TreeWidget::reportLostRows() {
    if (!rowsLost_)
        return;
    rowsLost_ = false;
    throw std::bad_alloc();
}

TTreeNode* TreeWidget::selectedNode() const {
    return qtCall("reading the selection", [&] {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        return selected.isEmpty() ? nullptr : NodeItem::nodeOf(selected.first());
    });
}

void TreeWidget::makeCurrent(TTreeNode* node, bool select) {
    if (!node) {
        clearSelection();
        return;
    }
    // Scrolling would lay out every row now, and again after the change that follows.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentItem(&node->Handle(), 0,
                   select ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

void TreeWidget::ensureVisible(TTreeNode& node) {
    const QRect row = visualItemRect(&node.Handle());
    const bool inSight = row.isValid() && row.top() >= 0 && row.bottom() < viewport()->height() &&
                         row.left() >= 0 && row.left() < viewport()->width();
    if (!inSight)
        scrollToItem(&node.Handle());
}

int TreeWidget::rowWidthUnder(const TTreeNode* parent, const QString& label) const {
    if (!parent)
        return rowWidth(0, label);
    if (!parent->Expanded() || parent->rowWidth_ < 0)
        return -1;
    return rowWidth(parent->depth_ + 1, label);
}

void TreeWidget::countRow(int width) {
    if (width >= 0)
        widths_.add(width);
}

void TreeWidget::rowCreated(TTreeNode& node, int width) {
    node.rowWidth_ = width;
    if (width >= 0)
        fitColumn();
}

int TreeWidget::rowWidth(int depth, const QString& label) const {
    return indentation() * (depth + 1) + LabelDelegate::labelWidth(fontMetrics(), label);
}

void TreeWidget::nodeDeleting(TTreeNode& node) {
    // A screen reader's interfaces for the rows that go, the node's and its descendants', go
    // with them.
    if (!accessibleItems_.empty()) {
        accessibleItems_.forget(node.Handle());
        for (TTreeNode* n = node.getFirstChild(); n; n = n->nextWithin(&node))
            accessibleItems_.forget(n->Handle());
    }
    if (node.rowWidth_ < 0)
        return;
    if (node.Expanded())
        hideChildren(node);
    hideRow(node);
    fitColumn();
    tip_.hide();
}

// Rows are all as high, so a row's number is its place in the content over the row height:
// nothing walks the rows. Qt finds an item's place by searching from the last one it found.
int TreeWidget::shownRowCount() const {
    QTreeWidgetItem* last = topLevelItem(topLevelItemCount() - 1);
    while (last && last->isExpanded() && last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return last ? rowOf(*last) + 1 : 0;
}

// Qt finds nothing below the last row, so no count is needed to bound the row.
QTreeWidgetItem* TreeWidget::shownRow(int row) const {
    if (row < 0)
        return nullptr;
    const int height = LabelDelegate::rowHeight(fontMetrics());
    return itemAt(header()->sectionViewportPosition(0), row * height - verticalOffset());
}

int TreeWidget::rowOf(QTreeWidgetItem& item) const {
    const QRect rect = visualItemRect(&item);
    return rect.height() > 0 ? (rect.top() + verticalOffset()) / rect.height() : -1;
}

void TreeWidget::expandedNode(TTreeNode& node) {
    node.expanded_ = true;
    if (node.rowWidth_ < 0)
        return;
    showChildren(node, node.depth_ + 1);
    qtCall("fitting the view to its rows", [&] { fitColumn(); });
}

// The classic control never leaves the selection out of sight: collapsing an entry whose
// subtree holds it selects the entry.
void TreeWidget::collapsedNode(TTreeNode& node) {
    node.expanded_ = false;
    if (node.rowWidth_ >= 0)
        hideChildren(node);
    qtCall("keeping the selection in sight", [&] {
        fitColumn();
        TTreeNode* selected = selectedNode();
        TTreeNode* current = NodeItem::nodeOf(currentItem());
        if (selected && selected != &node && node.Holds(selected)) {
            makeCurrent(&node, true);
            ensureVisible(node);
        } else if (current && current != &node && node.Holds(current)) {
            makeCurrent(&node, false);
        }
    });
}

void TreeWidget::labelChanged(TTreeNode& node) {
    if (node.rowWidth_ < 0 || changingFlags_)
        return;
    showRow(node, node.depth_);
    qtCall("fitting the view to its rows", [&] { fitColumn(); });
}

void TreeWidget::showChildren(TTreeNode& node, int depth) {
    eachRowBeneath(node, depth, [this](TTreeNode& row, int rowDepth) { showRow(row, rowDepth); });
}

void TreeWidget::hideChildren(TTreeNode& node) {
    eachRowBeneath(node, 0, [this](TTreeNode& row, int) { hideRow(row); });
}

// A row whose width cannot be counted, for want of memory, is left out of the widest row's
// reckoning, and the failure reported once Qt has returned: the view may be narrower than
// that row, but stays sound.
void TreeWidget::showRow(TTreeNode& node, int depth) {
    hideRow(node);
    const int width =
        qtCall("measuring a label", [&] { return rowWidth(depth, node.Handle().text(0)); });
    try {
        widths_.add(width);
        node.rowWidth_ = width;
    } catch (const std::bad_alloc&) {
        rowsLost_ = true;
    }
}

void TreeWidget::hideRow(TTreeNode& node) {
    if (node.rowWidth_ < 0)
        return;
    widths_.remove(node.rowWidth_);
    node.rowWidth_ = -1;
}

void TreeWidget::fitColumn() {
    const int width = std::max(widths_.widest(), viewport()->width());
    if (header()->sectionSize(0) != width)
        header()->resizeSection(0, width);
}

void TreeWidget::mousePressEvent(QMouseEvent* event) {
    tip_.hide();
    ClassicTreeView::mousePressEvent(event);
}

bool TreeWidget::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        showTipAt(static_cast<QHelpEvent*>(event)->pos());
        return true;
    case QEvent::Leave:
        // The view is left for the tip when it appears under the pointer, though the tip
        // passes the pointer's events on: only the pointer's place says whether it left.
        if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos())))
            tip_.hide();
        break;
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        tip_.hide();
        break;
    case QEvent::MouseMove:
        if (tip_.isVisible() &&
            !tip_.geometry().contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
            tip_.hide();
        break;
    default:
        break;
    }
    return ClassicTreeView::viewportEvent(event);
}

void TreeWidget::resizeEvent(QResizeEvent* event) {
    ClassicTreeView::resizeEvent(event);
    fitColumn();
}

void TreeWidget::scrollContentsBy(int dx, int dy) {
    tip_.hide();
    ClassicTreeView::scrollContentsBy(dx, dy);
}

void TreeWidget::keyPressEvent(QKeyEvent* event) {
    tip_.hide();
    ClassicTreeView::keyPressEvent(event);
}

// Qt's tree view adds nothing to these but repaints for allColumnsShowFocus, unused here, and
// announcements that number the rows as if the hidden header were a row of cells above them,
// so that a reader would read the row after the one meant. It is passed over, and these
// number the rows as the tree's accessible children are numbered.
void TreeWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && hasFocus())
        announce(QAccessible::Focus, current);
}

void TreeWidget::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    if (!selected.isEmpty())
        announce(QAccessible::SelectionAdd, selected.first().topLeft());
    if (!deselected.isEmpty())
        announce(QAccessible::SelectionRemove, deselected.first().topLeft());
}

void TreeWidget::announce(QAccessible::Event event, const QModelIndex& index) {
    QTreeWidgetItem* item = itemFromIndex(index);
    const int row = item ? rowOf(*item) : -1;
    if (row < 0)
        return;
    QAccessibleEvent announcement(this, event);
    announcement.setChild(row);
    QAccessible::updateAccessibility(&announcement);
}

// A tip appears only over a label that runs past the view's edge, and shows it whole.
void TreeWidget::showTipAt(const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    const QString text = index.data().toString();
    const QRect box = LabelDelegate::labelRect(visualRect(index), fontMetrics(), text);
    if (!index.isValid() || !box.contains(pos) || viewport()->rect().contains(box)) {
        tip_.hide();
        return;
    }
    tip_.showAt(viewport()->mapToGlobal(box.topLeft()), text);
    tip_.move(tip_.x(), tip_.y() + (box.height() - tip_.height()) / 2);
}
