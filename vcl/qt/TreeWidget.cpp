// The Qt view behind a tree view, made to behave as the classic control.
#include "vcl/qt/TreeWidget.h"

#include "vcl/TApplication.h"
#include "vcl/qt/AllocationOrigin.h"
#include "vcl/qt/LabelDelegate.h"
#include "vcl/qt/NodeItem.h"
#include "vcl/qt/QtCall.h"

#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <new>

namespace {

constexpr int indent = 19;

// Whether item lies in top's subtree, top included; climbs item's parents.
bool holds(const QTreeWidgetItem& top, const QTreeWidgetItem* item) {
    for (; item; item = item->parent()) {
        if (item == &top)
            return true;
    }
    return false;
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

    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { calledBack([&] { expanded(NodeItem::of(*item)); }); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { calledBack([&] { collapsed(NodeItem::of(*item)); }); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        calledBack([&] { labelChanged(NodeItem::of(*item)); });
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

// Qt's item would tell its model of the change with a range of cells that ends at its last
// value's column, which no item here has (NodeItem.h): the model hears of it from here instead.
void TreeWidget::setFlagsOf(QTreeWidgetItem& item, Qt::ItemFlags flags) {
    const QSignalBlocker unheard(model());
    item.setFlags(flags);
    changingFlags_ = true;
    tellModel(item, {});
    changingFlags_ = false;
}

void TreeWidget::reportLostRows() {
    if (!rowsLost_)
        return;
    rowsLost_ = false;
    throw std::bad_alloc();
}

QTreeWidgetItem* TreeWidget::selectedItem() const {
    return qtCall("reading the selection", [&] {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        return selected.isEmpty() ? nullptr : selected.first();
    });
}

void TreeWidget::makeCurrent(QTreeWidgetItem* item, bool select) {
    if (!item) {
        clearSelection();
        return;
    }
    // Scrolling would lay out every row now, and again after the change that follows.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentItem(item, 0,
                   select ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

void TreeWidget::ensureVisible(QTreeWidgetItem& item) {
    const QRect row = visualItemRect(&item);
    const bool inSight = row.isValid() && row.top() >= 0 && row.bottom() < viewport()->height() &&
                         row.left() >= 0 && row.left() < viewport()->width();
    if (!inSight)
        scrollToItem(&item);
}

int TreeWidget::rowWidthUnder(const NodeItem* parent, const QString& label) const {
    if (!parent)
        return rowWidth(0, label);
    if (!parent->isOpen() || parent->rowWidth() < 0)
        return -1;
    return rowWidth(parent->depth() + 1, label);
}

void TreeWidget::makeRoomForRow(int depth, int width) {
    if (walkRoom_.capacity() < std::size_t(depth))
        walkRoom_.reserve(2 * std::size_t(depth));
    if (width >= 0)
        widths_.add(width);
}

void TreeWidget::rowCreated(NodeItem& item, int width) {
    item.setRowWidth(width);
    if (width >= 0)
        fitColumn();
}

int TreeWidget::rowWidth(int depth, const QString& label) const {
    return indentation() * (depth + 1) + LabelDelegate::labelWidth(fontMetrics(), label);
}

// A screen reader's interface for a row that goes goes with it.
void TreeWidget::rowDeleting(NodeItem& item) {
    if (!accessibleItems_.empty())
        accessibleItems_.forget(item);
    hideRow(item);
}

void TreeWidget::rowsDeleted() {
    fitColumn();
    tip_.hide();
}

void TreeWidget::labelSet(QTreeWidgetItem& item) {
    tellModel(item, {Qt::DisplayRole, Qt::EditRole});
}

void TreeWidget::tellModel(QTreeWidgetItem& item, const QList<int>& roles) {
    const QModelIndex index = indexFromItem(&item);
    Q_EMIT model()->dataChanged(index, index, roles);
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

// Iterative, so that a chain of any depth is safe; the places on the way down go into room
// made beforehand, one for each level.
template <class Visit> void TreeWidget::eachRowBeneath(NodeItem& item, Visit visit) {
    walkRoom_.clear();
    QTreeWidgetItem* parent = &item;
    int index = 0;
    for (;;) {
        // Qt gives none past the last child.
        if (QTreeWidgetItem* child = parent->child(index)) {
            NodeItem& row = NodeItem::of(*child);
            visit(row);
            if (row.isOpen() && row.childCount() > 0) {
                walkRoom_.push_back(index);
                parent = &row;
                index = 0;
            } else {
                ++index;
            }
            continue;
        }
        if (parent == &item)
            return;
        index = walkRoom_.back() + 1;
        walkRoom_.pop_back();
        parent = parent->parent();
    }
}

void TreeWidget::expanded(NodeItem& item) {
    item.setOpen(true);
    if (item.rowWidth() < 0)
        return;
    eachRowBeneath(item, [this](NodeItem& row) { showRow(row); });
    qtCall("fitting the view to its rows", [&] { fitColumn(); });
}

// The classic control never leaves the selection out of sight: collapsing an entry whose
// subtree holds it selects the entry.
void TreeWidget::collapsed(NodeItem& item) {
    item.setOpen(false);
    if (item.rowWidth() >= 0)
        eachRowBeneath(item, [this](NodeItem& row) { hideRow(row); });
    qtCall("keeping the selection in sight", [&] {
        fitColumn();
        QTreeWidgetItem* selected = selectedItem();
        QTreeWidgetItem* current = currentItem();
        if (selected && selected != &item && holds(item, selected)) {
            makeCurrent(&item, true);
            ensureVisible(item);
        } else if (current && current != &item && holds(item, current)) {
            makeCurrent(&item, false);
        }
    });
}

void TreeWidget::labelChanged(NodeItem& item) {
    if (item.rowWidth() < 0 || changingFlags_)
        return;
    showRow(item);
    qtCall("fitting the view to its rows", [&] { fitColumn(); });
}

// A row whose width cannot be counted, for want of memory, is left out of the widest row's
// reckoning, and the failure reported once Qt has returned: the view may be narrower than
// that row, but stays sound.
void TreeWidget::showRow(NodeItem& item) {
    hideRow(item);
    const int width =
        qtCall("measuring a label", [&] { return rowWidth(item.depth(), item.text(0)); });
    try {
        widths_.add(width);
        item.setRowWidth(width);
    } catch (const std::bad_alloc&) {
        rowsLost_ = true;
    }
}

void TreeWidget::hideRow(NodeItem& item) noexcept {
    if (item.rowWidth() < 0)
        return;
    widths_.remove(item.rowWidth());
    item.setRowWidth(-1);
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
