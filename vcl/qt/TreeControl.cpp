// The tree control behind a tree view.
#include "vcl/qt/TreeControl.h"

#include "vcl/TTreeNodes.h"
#include "vcl/qt/LabelMetrics.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/TreePainter.h"
#include "vcl/qt/TreeWalks.h"
#include "vcl/qt/UserCommand.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <utility>

using TreeWalks::afterSubtree;
using TreeWalks::lastShownBeneath;

namespace {

// A row's depth and width, as the control keeps them.
int depthOf(const TTreeNode& node) {
    return int(RowLayout::row(node).depth);
}
int widthOf(const TTreeNode& node) {
    return int(RowLayout::row(node).width);
}

} // namespace

TreeControl::TreeControl(QWidget* parent)
    : QAbstractScrollArea(parent), rowHeight_(LabelMetrics::rowHeight(fontMetrics())),
      accessibleItems_(*this), tips_(*this), editing_(*this), input_(*this) {
    setFocusPolicy(Qt::StrongFocus);
    // The pointer's moves without a button held say when it leaves a tipped label's row.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollBars();
}

// Geometry

bool TreeControl::shows(const TTreeNode& node) {
    for (const TTreeNode* parent = node.Parent(); parent; parent = parent->Parent()) {
        if (!parent->Expanded())
            return false;
    }
    return true;
}

int TreeControl::rowOf(const TTreeNode& node) const {
    return shows(node) ? RowLayout::rowOf(node) : -1;
}

int TreeControl::topRow() const {
    settle();
    return verticalScrollBar()->value();
}

int TreeControl::columnWidth() const {
    return std::max(rows_.widest(), viewport()->width());
}

QRect TreeControl::rowRect(const TTreeNode& node) const {
    const int row = rowOf(node);
    if (row < 0)
        return {};
    const int left = indentation * (depthOf(node) + 1);
    return {left - horizontalScrollBar()->value(), (row - topRow()) * rowHeight_,
            columnWidth() - left, rowHeight_};
}

QRect TreeControl::labelBox(const TTreeNode& node) const {
    const QRect row = rowRect(node);
    const int labelWidth = widthOf(node) - indentation * (depthOf(node) + 1);
    return {row.left(), row.top(), labelWidth, row.height()};
}

TTreeNode* TreeControl::nodeAt(const QPoint& pos) const {
    if (pos.y() < 0)
        return nullptr;
    return rows_.at(topRow() + pos.y() / rowHeight_);
}

int TreeControl::rowWidth(int depth, const String& label) {
    const QString line = LabelMetrics::oneLine(LabelMetrics::shownPart(label));
    const int box =
        qtCall("measuring a label", [&] { return labelWidths_.boxWidth(fontMetrics(), line); });
    const long long width = (depth + 1LL) * indentation + box;
    return int(std::min<long long>(width, INT_MAX));
}

// As the classic control's: a page is the rows that fit whole, and the column scrolls half a
// view at a step.
void TreeControl::updateScrollBars() {
    const int rows = rows_.count();
    const int fitting = rows > 0 ? std::max(1, viewport()->height() / rowHeight_) : 0;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, rows - fitting);
    vertical->setPageStep(fitting);
    vertical->setSingleStep(1);

    const int length = columnWidth();
    QSize room = viewport()->size();
    const QSize most = maximumViewportSize();
    if (most.width() >= length && vertical->maximum() <= 0)
        room = most;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setPageStep(room.width());
    horizontal->setRange(0, std::max(length - room.width(), 0));
    horizontal->setSingleStep(std::max(room.width() / 2, 2));
}

// Each change of a scroll bar's range posts an event to the scroll area, so the scroll bars
// follow the rows once for a pass of the event loop, however many rows changed, or earlier when
// something needs where the rows lie.
void TreeControl::rowsChanged() {
    geometryStale_ = true;
    qtCall("fitting the view to its rows", [&] {
        if (!geometryTimer_.isActive())
            geometryTimer_.start(0, this);
        viewport()->update();
    });
}

void TreeControl::settle() const {
    if (!geometryStale_)
        return;
    geometryStale_ = false;
    auto& self = const_cast<TreeControl&>(*this);
    qtCall("fitting the view to its rows", [&] {
        self.geometryTimer_.stop();
        self.updateScrollBars();
        self.editing_.place();
        self.tips_.followRows();
    });
}

// Rows that show or hide

int TreeControl::rowsOf(const TTreeNode& node) const {
    const TTreeNode* after = afterSubtree(node);
    return (after ? RowLayout::rowOf(*after) : rows_.count()) - RowLayout::rowOf(node);
}

void TreeControl::showRowsBeneath(TTreeNode& node) {
    RowLayout::Run run;
    for (TTreeNode* row = TreeWalks::nextShownWithin(node, node); row;
         row = TreeWalks::nextShownWithin(*row, node))
        run.add(*row);
    const int first = RowLayout::rowOf(node) + 1;
    const int count = run.count();
    rows_.insert(first, run);
    announceRows(true, first, count);
}

void TreeControl::hideRowsBeneath(TTreeNode& node) {
    const int first = RowLayout::rowOf(node) + 1;
    const int count = rowsOf(node) - 1;
    rows_.remove(first, count);
    announceRows(false, first, count);
}

// What the node collection tells

void TreeControl::nodeAdded(TTreeNode& node) noexcept {
    if (!shows(node)) {
        // A hidden child changes its parent's row alone, when it is the first.
        rowsChanged();
        return;
    }
    int row = 0;
    if (TTreeNode* next = node.getNextSibling())
        row = RowLayout::rowOf(*next);
    else if (TTreeNode* previous = node.getPrevSibling())
        row = RowLayout::rowOf(*lastShownBeneath(*previous)) + 1;
    else if (TTreeNode* parent = node.Parent())
        row = RowLayout::rowOf(*parent) + 1;
    RowLayout::Run run;
    run.add(node);
    rows_.insert(row, run);
    announceRows(true, row, 1);
    rowsChanged();
}

// The classic control's successor is chosen while the links still show it. A focus frame
// alone moves to it at once; the selection once the node has gone.
void TreeControl::nodeRemoving(TTreeNode& node) noexcept {
    TTreeNode* successor = node.getNextSibling();
    if (!successor)
        successor = node.Parent() ? node.Parent() : node.getPrevSibling();
    const bool heldSelection = node.Holds(selected_);
    if (heldSelection) {
        qtCall("telling a reader of the selection",
               [&] { announce(QAccessible::SelectionRemove, selected_); });
        selected_ = nullptr;
        current_ = nullptr;
        successor_ = successor;
        successorSelects_ = true;
    } else if (node.Holds(current_)) {
        current_ = nullptr;
        successor_ = successor;
        successorSelects_ = false;
    }
    forgetSubtree(node);
    if (shows(node)) {
        const int first = RowLayout::rowOf(node);
        const int count = rowsOf(node);
        rows_.remove(first, count);
        announceRows(false, first, count);
    }
}

void TreeControl::nodesRemoved() noexcept {
    if (TTreeNode* successor = std::exchange(successor_, nullptr)) {
        qtCall("keeping the selection in sight", [&] {
            makeCurrent(successor, successorSelects_);
            if (successorSelects_)
                scrollIntoSight(*successor);
        });
    }
    tips_.hide();
    rowsChanged();
}

void TreeControl::forgetSubtree(const TTreeNode& top) {
    editing_.forgetSubtree(top);
    input_.forgetSubtree(top);
    tips_.forgetSubtree(top);
    accessibleItems_.forgetSubtree(top);
}

void TreeControl::labelChanged(TTreeNode& node, int width) noexcept {
    RowLayout::row(node).width = std::uint32_t(width) & 0x7fffffffu;
    if (shows(node))
        RowLayout::widthChanged(node);
    qtCall("telling a reader of a new label", [&] {
        if (QAccessible::isActive() && rowOf(node) >= 0) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            event.setChild(rowOf(node));
            QAccessible::updateAccessibility(&event);
        }
    });
    rowsChanged();
}

// A node without children opens no rows and stays closed, as in the classic control.
void TreeControl::expand(TTreeNode& node, bool recurse) noexcept {
    const bool shown = shows(node);
    const bool wasOpen = node.Expanded();
    if (shown && node.Expanded())
        hideRowsBeneath(node);
    if (recurse) {
        for (TTreeNode* n = node.getFirstChild(); n; n = TreeWalks::nextWithin(*n, node)) {
            if (n->HasChildren())
                RowLayout::row(*n).open = true;
        }
    }
    if (node.HasChildren())
        RowLayout::row(node).open = true;
    if (shown && node.Expanded())
        showRowsBeneath(node);
    if (node.Expanded() != wasOpen)
        announceOpenOrClosed(node);
    rowsChanged();
}

// The classic control never leaves the selection out of sight: collapsing an entry whose
// subtree holds it selects the entry.
void TreeControl::collapse(TTreeNode& node, bool recurse) noexcept {
    const bool wasOpen = node.Expanded();
    if (node.Expanded() && shows(node))
        hideRowsBeneath(node);
    RowLayout::row(node).open = false;
    if (wasOpen)
        announceOpenOrClosed(node);
    if (recurse) {
        for (TTreeNode* n = node.getFirstChild(); n; n = TreeWalks::nextWithin(*n, node))
            RowLayout::row(*n).open = false;
    }
    qtCall("keeping the selection in sight", [&] {
        if (selected_ && selected_ != &node && node.Holds(selected_)) {
            makeCurrent(&node, true);
            if (shows(node))
                scrollIntoSight(node);
        } else if (current_ && current_ != &node && node.Holds(current_)) {
            makeCurrent(&node, false);
        }
    });
    rowsChanged();
}

void TreeControl::clear() noexcept {
    editing_.close(false);
    input_.forgetAll();
    tips_.forgetAll();
    accessibleItems_.forgetAll();
    rows_.clear();
    selected_ = current_ = successor_ = nullptr;
    rowsChanged();
}

// Only the rows stop being drawn: the frame and the scroll bars have nothing to wait for.
void TreeControl::suspendDrawing(bool suspended) noexcept {
    qtCall(suspended ? "suspending redrawing" : "resuming redrawing",
           [&] { viewport()->setUpdatesEnabled(!suspended); });
}

// Selection and scrolling

void TreeControl::makeCurrent(TTreeNode* node, bool select) {
    // Another row made current ends an edit, which keeps what was typed.
    if (editing_.isOpen() && node && node != current_)
        asCommand([&] { editing_.close(true); });
    TTreeNode* const wasSelected = selected_;
    TTreeNode* const wasCurrent = current_;
    if (!node) {
        selected_ = nullptr;
    } else {
        current_ = node;
        if (select)
            selected_ = node;
    }
    qtCall("marking the current row", [&] {
        setAttribute(Qt::WA_InputMethodEnabled, current_ != nullptr);
        if (selected_ != wasSelected) {
            announce(QAccessible::SelectionAdd, selected_);
            announce(QAccessible::SelectionRemove, wasSelected);
        }
        if (current_ != wasCurrent && hasFocus())
            announce(QAccessible::Focus, current_);
        if (selected_ != wasSelected || current_ != wasCurrent)
            viewport()->update();
    });
}

void TreeControl::select(TTreeNode* node) {
    makeCurrent(node, true);
    if (node)
        scrollTo(*node);
}

// Only a new current row scrolls into sight.
void TreeControl::choose(TTreeNode* node) {
    if (!node)
        return;
    const bool moves = node != current_;
    makeCurrent(node, true);
    if (moves)
        scrollTo(*node);
}

void TreeControl::scrollTo(TTreeNode& node, Scroll how) {
    openAncestors(node);
    const int row = RowLayout::rowOf(node);
    settle();
    qtCall("scrolling to a row", [&] {
        QScrollBar* vertical = verticalScrollBar();
        const int top = vertical->value();
        const bool inSight = row >= top && row < top + vertical->pageStep();
        if (how == Scroll::ToTop || (!inSight && row < top)) {
            vertical->setValue(row);
        } else if (!inSight) {
            // The row becomes the last one that shows whole.
            const int height = viewport()->height();
            vertical->setValue(height > rowHeight_ ? row - height / rowHeight_ + 1 : row);
        }
        horizontalScrollBar()->setValue(0);
    });
}

// Every closed ancestor opens; only the outermost of them showed, and the rows beneath it come
// in at once.
void TreeControl::openAncestors(TTreeNode& node) {
    TTreeNode* outermost = nullptr;
    for (TTreeNode* parent = node.Parent(); parent; parent = parent->Parent()) {
        if (!parent->Expanded()) {
            RowLayout::row(*parent).open = true;
            outermost = parent;
        }
    }
    if (!outermost)
        return;
    showRowsBeneath(*outermost);
    rowsChanged();
}

void TreeControl::scrollIntoSight(TTreeNode& node) {
    const QRect row = rowRect(node);
    const bool inSight = row.isValid() && row.top() >= 0 && row.bottom() < viewport()->height() &&
                         row.left() >= 0 && row.left() < viewport()->width();
    if (!inSight)
        scrollTo(node);
}

void TreeControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    geometryStale_ = true;
    settle();
}

void TreeControl::scrollContentsBy(int dx, int dy) {
    tips_.hide();
    const int rows = rowHeight_ > 0 ? viewport()->height() / rowHeight_ : 0;
    // A jump past a view's worth of rows repaints it all; a shorter one moves what stays.
    if (std::abs(dy) > rows) {
        viewport()->update();
        editing_.place();
        return;
    }
    viewport()->scroll(dx, dy * rowHeight_);
}

void TreeControl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureAgain();
}

// Every row's width depends on the font. Should measuring fail for want of memory, the rows
// not measured yet keep their widths, and the rows that show are counted again all the same.
void TreeControl::measureAgain() {
    rowHeight_ = LabelMetrics::rowHeight(fontMetrics());
    labelWidths_.forget();
    TTreeNode* first = rows_.at(0);
    if (!first)
        return;
    TTreeNode* const top = first->Owner().GetFirstNode();
    asCommand([&] {
        for (TTreeNode* node = top; node; node = node->GetNext())
            RowLayout::row(*node).width =
                std::uint32_t(rowWidth(depthOf(*node), node->Text())) & 0x7fffffffu;
    });
    RowLayout::Run run;
    for (TTreeNode* node = top; node; node = node->GetNext()) {
        if (shows(*node))
            run.add(*node);
    }
    rows_.clear();
    rows_.insert(0, run);
    rowsChanged();
}

void TreeControl::paintEvent(QPaintEvent* event) {
    qtCall("drawing the tree", [&] {
        QPainter painter(viewport());
        TreePainter(*this, painter).paint(event->rect());
    });
}

// The keys, the mouse and the focus are TreeInput's.

void TreeControl::mousePressEvent(QMouseEvent* event) {
    input_.mousePress(*event);
}

// Held buttons neither select nor drag nor scroll.
void TreeControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TreeControl::mouseReleaseEvent(QMouseEvent* event) {
    input_.mouseRelease(*event);
}

void TreeControl::mouseDoubleClickEvent(QMouseEvent* event) {
    input_.mouseDoubleClick(*event);
}

void TreeControl::keyPressEvent(QKeyEvent* event) {
    input_.keyPress(*event);
}

void TreeControl::inputMethodEvent(QInputMethodEvent* event) {
    input_.inputMethod(*event);
}

void TreeControl::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    input_.focusIn(*event);
}

void TreeControl::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TreeControl::timerEvent(QTimerEvent* event) {
    if (event->timerId() == geometryTimer_.timerId())
        settle();
    else
        QAbstractScrollArea::timerEvent(event);
}

void TreeControl::toggle(TTreeNode& node) {
    if (node.Expanded()) {
        collapse(node, false);
        return;
    }
    expand(node, false);
    bringNewRowsIntoView(node);
}

void TreeControl::bringNewRowsIntoView(TTreeNode& node) {
    TTreeNode* last = lastShownBeneath(node);
    if (last == &node)
        return;
    scrollTo(*last);
    if (rowRect(node).top() < 0)
        scrollTo(node, Scroll::ToTop);
}

// The tip

// The pointer's moves without a button held say when a tip comes and when it goes; the tips'
// own timing replaces Qt's.
bool TreeControl::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        return true;
    case QEvent::Leave:
        tips_.pointerLeft();
        break;
    case QEvent::Wheel:
        tips_.hide();
        break;
    case QEvent::MouseMove:
        tips_.pointerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// What a screen reader is told

void TreeControl::announce(QAccessible::Event type, const TTreeNode* node) {
    if (!QAccessible::isActive() || !node)
        return;
    const int row = rowOf(*node);
    if (row < 0)
        return;
    QAccessibleEvent event(this, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

// A row opened or closed: its expanded and collapsed states changed, which a reader reads
// back from the row.
void TreeControl::announceOpenOrClosed(const TTreeNode& node) noexcept {
    qtCall("telling a reader a row opened or closed", [&] {
        const int row = QAccessible::isActive() ? rowOf(node) : -1;
        if (row < 0)
            return;
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    });
}

void TreeControl::announceRows(bool shown, int first, int count) {
    if (!QAccessible::isActive() || count <= 0)
        return;
    qtCall("telling a reader of rows", [&] {
        QAccessibleTableModelChangeEvent event(
            this, shown ? QAccessibleTableModelChangeEvent::RowsInserted
                        : QAccessibleTableModelChangeEvent::RowsRemoved);
        event.setFirstRow(first);
        event.setLastRow(first + count - 1);
        QAccessible::updateAccessibility(&event);
    });
}
