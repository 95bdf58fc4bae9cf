// A Qt tree view whose keys and mouse behave as the classic control's.
#include "vcl/qt/ClassicTreeView.h"

#include "vcl/qt/LabelDelegate.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <utility>

// Takes over the tree's mouse presses and part of its keys, and leaves the rest to Qt. A left
// press goes through spotAt, which finds the row and the part of it hit, to pressLeftAt, which
// selects, toggles or notes the row. An edit by mouse takes three steps: the press notes an
// already selected label in pressedOnSelected_, the release over that label hands it to
// editAfterTimer_, and editTimer_ opens the editor unless another left press stops it first.
// Selections made here go through choose, and expansions by mouse or key end in
// bringNewRowsIntoView.
ClassicTreeView::ClassicTreeView(QWidget* parent) : QTreeWidget(parent) {
    // A click on the selected label edits it through editTimer_, which waits for a second
    // click; Qt's own trigger would open the editor beside a double-click.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    // The signal comes for the program's expansions too; keyRunning_ is true only inside the base
    // key handler, so only those made during a key are marked.
    connect(this, &QTreeView::expanded, this, [this] { expandedByKey_ = keyRunning_; });
}

ClassicTreeView::Spot ClassicTreeView::spotAt(const QPoint& pos, QModelIndex& row) const {
    row = indexAt(pos);
    if (!row.isValid())
        return Spot::Elsewhere;
    const QRect cell = visualRect(row);
    if (LabelDelegate::labelRect(cell, fontMetrics(), row.data().toString()).contains(pos))
        return Spot::Label;
    // One indentation wide, directly left of the cell: with the cell at x = 40 and an indentation
    // of 20, it covers 20 to 39. On a row without children the same place counts as Elsewhere.
    const QRect button(cell.left() - indentation(), cell.top(), indentation(), cell.height());
    if (model()->hasChildren(row) && button.contains(pos))
        return Spot::Button;
    return Spot::Elsewhere;
}

void ClassicTreeView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // Cleared before the button is tested, so that a right press uses the mark up and a later left
    // press does not act on it.
    const bool focusedNow = std::exchange(focusedByPress_, false);
    if (event->button() != Qt::LeftButton)
        return;
    pressLeftAt(event->position().toPoint(), false);
    // Comes after the press is handled: a label pressed on is selected by then, and the first
    // visible row is taken only if the press selected nothing.
    if (focusedNow)
        selectFirstVisibleIfNoneSelected();
}

// A label pressed on is selected; pressed twice, it toggles its node. A +/- button toggles its
// node at each press.
void ClassicTreeView::pressLeftAt(const QPoint& pos, bool secondOfDoubleClick) {
    editTimer_.stop();
    pressedOnSelected_ = QPersistentModelIndex();
    QModelIndex row;
    const Spot spot = spotAt(pos, row);
    if (spot == Spot::Button)
        toggle(row);
    if (spot != Spot::Label)
        return;
    // Only a first press on a label already selected can lead to an edit; the press that selects a
    // label never does.
    if (!selectionModel()->isSelected(row))
        choose(row);
    else if (!secondOfDoubleClick)
        pressedOnSelected_ = row;
    if (secondOfDoubleClick && model()->hasChildren(row))
        toggle(row);
}

// Held buttons neither select nor drag nor scroll.
void ClassicTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void ClassicTreeView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Emptied whatever the release hits, so one press starts at most one edit. The index is
    // persistent and turns invalid if its row is removed while the button is held.
    const QPersistentModelIndex pressed = std::exchange(pressedOnSelected_, {});
    QModelIndex row;
    if (!pressed.isValid() || spotAt(event->position().toPoint(), row) != Spot::Label ||
        pressed != row)
        return;
    editAfterTimer_ = pressed;
    editTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void ClassicTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // Qt sends this event in place of the second press, so it takes the same path; that stops the
    // timer the first click may have started.
    if (event->button() == Qt::LeftButton)
        pressLeftAt(event->position().toPoint(), true);
}

void ClassicTreeView::timerEvent(QTimerEvent* event) {
    // The base view runs timers of its own, which must still reach it.
    if (event->timerId() != editTimer_.timerId()) {
        QTreeWidget::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until it is stopped.
    editTimer_.stop();
    const QModelIndex index = std::exchange(editAfterTimer_, {});
    // Keys, the program or a change of focus may have moved things on during the wait, so the row
    // must still be current, selected and in a focused view.
    if (index.isValid() && index == currentIndex() && selectionModel()->isSelected(index) &&
        hasFocus())
        edit(index);
}

void ClassicTreeView::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        // A top-level row has no valid parent; the key then does nothing, but is still accepted.
        if (const QModelIndex parent = currentIndex().parent(); parent.isValid())
            choose(parent);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!control)
            break;
        scrollWith(event->key() == Qt::Key_Up     ? QAbstractSlider::SliderSingleStepSub
                   : event->key() == Qt::Key_Down ? QAbstractSlider::SliderSingleStepAdd
                   : event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                  : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (control)
            scrollWith(event->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                      : QAbstractSlider::SliderPageStepAdd);
        else
            pageTo(event->key() == Qt::Key_PageDown);
        event->accept();
        return;
    case Qt::Key_Space:
        if (!control)
            break;
        // Swallowed, because Qt would let Ctrl+Space take the selection off the current row.
        event->accept();
        return;
    default:
        break;
    }
    expandedByKey_ = false;
    {
        // Restored on leaving the block, even by an exception, so later expansions by the program
        // are not taken for the key's.
        const QScopedValueRollback<bool> running(keyRunning_, true);
        QTreeWidget::keyPressEvent(event);
    }
    if (std::exchange(expandedByKey_, false) && isExpanded(currentIndex()))
        bringNewRowsIntoView(currentIndex());
}

// With nothing selected, a key that moves the focus frame would select nothing, and a
// command would act on the node the program chooses instead of one the user sees.
void ClassicTreeView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) {
        // The press that follows decides: a right one selects nothing.
        focusedByPress_ = true;
        return;
    }
    selectFirstVisibleIfNoneSelected();
}

void ClassicTreeView::keyboardSearch(const QString& search) {
    const TypeAhead::Search wanted = typeAhead_.typed(search);
    QModelIndex current = currentIndex();
    // A current row inside a collapsed node has no rectangle. The walk over shown rows would never
    // return to it, and a search without a match would not end.
    if (current.isValid() && !visualRect(current).isValid())
        current = QModelIndex();
    QModelIndex row = current.isValid() ? current : model()->index(0, 0);
    if (!row.isValid())
        return;
    if (current.isValid() && wanted.fromNextRow)
        row = rowBelowAround(row);
    // Tests each shown row once, wrapping at the end: from C in A, B, C, D the order is C, D, A,
    // B, and back at C the search gives up with the selection unchanged.
    for (const QModelIndex first = row;;) {
        if (row.data().toString().startsWith(wanted.prefix, Qt::CaseInsensitive)) {
            choose(row);
            return;
        }
        row = rowBelowAround(row);
        if (row == first)
            return;
    }
}

// Tab and Shift+Tab keep the typed label, as losing the focus does, and move the focus on
// in the window's tab order; Qt would open the next row's label with its text selected.
void ClassicTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    // NoHint keeps the base from opening another label; the focus moves on only after the editor
    // has closed.
    QTreeWidget::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (tabbed)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void ClassicTreeView::choose(const QModelIndex& row) {
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
}

void ClassicTreeView::selectFirstVisibleIfNoneSelected() {
    if (selectionModel()->hasSelection())
        return;
    if (const QModelIndex first = firstWholeRow(); first.isValid())
        choose(first);
}

void ClassicTreeView::toggle(const QModelIndex& row) {
    const bool expanding = !isExpanded(row);
    setExpanded(row, expanding);
    if (expanding)
        bringNewRowsIntoView(row);
}

QModelIndex ClassicTreeView::lastShownRowBeneath(const QModelIndex& row) const {
    // Follows the last child down through expanded nodes: if A ends in C, and C is expanded and
    // ends in D, the result is D. A collapsed or childless row is its own result, which
    // bringNewRowsIntoView takes as nothing to show.
    QModelIndex last = row;
    while (isExpanded(last) && model()->rowCount(last) > 0)
        last = model()->index(model()->rowCount(last) - 1, 0, last);
    return last;
}

void ClassicTreeView::bringNewRowsIntoView(const QModelIndex& row) {
    const QModelIndex last = lastShownRowBeneath(row);
    if (last == row)
        return;
    // The order matters: showing the last row may push the node out at the top, and the second
    // scroll then puts it back. With room for 10 rows and 30 new ones, the node ends at the top
    // with 9 beneath it.
    scrollTo(last, EnsureVisible);
    if (visualRect(row).top() < 0)
        scrollTo(row, PositionAtTop);
}

// The first press goes to the edge of what shows; only from the edge a page further, the
// row at the edge staying in sight.
void ClassicTreeView::pageTo(bool down) {
    const QModelIndex edge = down ? lastWholeRow() : firstWholeRow();
    const QModelIndex current = currentIndex();
    if (!edge.isValid())
        return;
    if (current != edge) {
        choose(edge);
        return;
    }
    // At least 1, since the next line divides by it.
    const int rowHeight = std::max(visualRect(current).height(), 1);
    // One row less than fits: a viewport 200 high with rows of 16 holds 12, so the move is 11
    // rows. It is at least 1, so that a very low viewport still moves.
    const int rows = std::max(viewport()->height() / rowHeight - 1, 1);
    QModelIndex target = current;
    for (int i = 0; i < rows; ++i) {
        const QModelIndex next = down ? indexBelow(target) : indexAbove(target);
        // Near either end of the tree the move stops at the last row reached.
        if (!next.isValid())
            break;
        target = next;
    }
    choose(target);
}

void ClassicTreeView::scrollWith(QAbstractSlider::SliderAction action) {
    verticalScrollBar()->triggerAction(action);
}

QModelIndex ClassicTreeView::rowAtHeight(int y) const {
    // The first column's left edge, or 0 when the view is scrolled sideways and that edge lies
    // outside it.
    return indexAt(QPoint(std::max(header()->sectionViewportPosition(0), 0), y));
}

QModelIndex ClassicTreeView::firstWholeRow() const {
    const QModelIndex row = rowAtHeight(0);
    // A negative top means the row is partly cut off above, so the next one is the first whole
    // row.
    if (row.isValid() && visualRect(row).top() < 0)
        return indexBelow(row);
    return row;
}

QModelIndex ClassicTreeView::lastWholeRow() const {
    const int bottom = viewport()->height() - 1;
    const QModelIndex row = rowAtHeight(bottom);
    if (!row.isValid()) {
        // The rows end above the bottom: the last of them.
        const int topLevel = model()->rowCount();
        // In an empty tree this hands back the invalid index, which pageTo checks for.
        return topLevel > 0 ? lastShownRowBeneath(model()->index(topLevel - 1, 0)) : row;
    }
    if (visualRect(row).bottom() > bottom)
        return indexAbove(row);
    return row;
}

QModelIndex ClassicTreeView::rowBelowAround(const QModelIndex& row) const {
    const QModelIndex below = indexBelow(row);
    return below.isValid() ? below : model()->index(0, 0);
}
