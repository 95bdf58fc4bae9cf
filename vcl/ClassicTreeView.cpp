// A Qt tree view whose keys and mouse behave as the classic control's.
#include "vcl/ClassicTreeView.h"

#include "vcl/LabelDelegate.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <utility>

// Handles the mouse, focus, type-ahead and some keys of a QTreeWidget itself and leaves the other
// keys to Qt. Presses select or toggle by what spotAt finds under the pointer. A left press on an
// already selected label leaves a mark, the release on that label turns the mark into a running
// timer, and the timer opens the editor unless another left press stops it first. Selections made
// here go through choose, so the current item and the selected one agree.
ClassicTreeView::ClassicTreeView(QWidget* parent) : QTreeWidget(parent) {
    // A click on the selected label edits it through editTimer_, which waits for a second
    // click; Qt's own trigger would open the editor beside a double-click.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    // keyRunning_ is true only while keyPressEvent is inside Qt's handler, so an expansion by key
    // is noted here and one by toggle is not.
    connect(this, &QTreeView::expanded, this, [this] { expandedByKey_ = keyRunning_; });
}

ClassicTreeView::Spot ClassicTreeView::spotAt(const QPoint& pos, QTreeWidgetItem*& item) const {
    item = itemAt(pos);
    if (!item)
        return Spot::Elsewhere;
    const QRect cell = visualItemRect(item);
    if (LabelDelegate::labelRect(cell, fontMetrics(), item->text(0)).contains(pos))
        return Spot::Label;
    // The button's strip is one indentation wide, left of the cell: with an indentation of 20 and
    // a cell starting at 40, x from 20 to 39 counts.
    const QRect button(cell.left() - indentation(), cell.top(), indentation(), cell.height());
    if (item->childCount() > 0 && button.contains(pos))
        return Spot::Button;
    return Spot::Elsewhere;
}

void ClassicTreeView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // Cleared before the button is looked at, so a right press uses the mark up and a later left
    // press does not act on it.
    const bool focusedNow = std::exchange(focusedByPress_, false);
    if (event->button() != Qt::LeftButton)
        return;
    pressLeftAt(event->position().toPoint(), false);
    if (focusedNow)
        selectFirstVisibleIfNoneSelected();
}

// A label pressed on is selected; pressed twice, it toggles its node. A +/- button toggles its
// node at each press.
void ClassicTreeView::pressLeftAt(const QPoint& pos, bool secondOfDoubleClick) {
    // The first release of a double-click may have started the timer; stopping it at the second
    // press keeps the editor shut.
    editTimer_.stop();
    pressedOnSelected_ = QPersistentModelIndex();
    QTreeWidgetItem* item = nullptr;
    const Spot spot = spotAt(pos, item);
    if (spot == Spot::Button)
        toggle(item);
    if (spot != Spot::Label)
        return;
    if (!item->isSelected())
        choose(item);
    else if (!secondOfDoubleClick)
        pressedOnSelected_ = indexFromItem(item);
    if (secondOfDoubleClick && item->childCount() > 0)
        toggle(item);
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
    // Taken out whatever follows, so one press starts at most one edit. The persistent index turns
    // invalid if the row is removed while the button is down.
    const QPersistentModelIndex pressed = std::exchange(pressedOnSelected_, {});
    QTreeWidgetItem* item = nullptr;
    if (!pressed.isValid() || spotAt(event->position().toPoint(), item) != Spot::Label ||
        pressed != indexFromItem(item))
        return;
    editAfterTimer_ = pressed;
    editTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void ClassicTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        pressLeftAt(event->position().toPoint(), true);
}

void ClassicTreeView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != editTimer_.timerId()) {
        QTreeWidget::timerEvent(event);
        return;
    }
    editTimer_.stop();
    const QModelIndex index = std::exchange(editAfterTimer_, {});
    // Keys do not stop the timer, so the current row, the selection or the focus may have moved
    // since the click.
    if (index.isValid() && index == currentIndex() && selectionModel()->isSelected(index) &&
        hasFocus())
        edit(index);
}

void ClassicTreeView::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (QTreeWidgetItem* item = currentItem(); item && item->parent())
            choose(item->parent());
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
        event->accept();
        return;
    default:
        break;
    }
    expandedByKey_ = false;
    {
        // The flag must drop before the rows are scrolled into view, and even if the handler
        // throws; left set, it would make later expansions by mouse count as key ones.
        const QScopedValueRollback<bool> running(keyRunning_, true);
        QTreeWidget::keyPressEvent(event);
    }
    if (std::exchange(expandedByKey_, false) && currentItem() && currentItem()->isExpanded())
        bringNewRowsIntoView(currentItem());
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
    QTreeWidgetItem* current = currentItem();
    // The loop below steps over shown rows only. Started from a row inside a collapsed node, it
    // would never meet that row again and, without a match, would not end.
    if (current && !visualItemRect(current).isValid())
        current = nullptr;
    QTreeWidgetItem* row = current ? current : topLevelItem(0);
    if (!row)
        return;
    // With rows A, B and C and B current, the order is then C, A, B: the current row is tried
    // last. Without a usable current row, the top row is tried first.
    if (current && wanted.fromNextRow)
        row = rowBelowAround(row);
    for (QTreeWidgetItem* const first = row;;) {
        if (row->text(0).startsWith(wanted.prefix, Qt::CaseInsensitive)) {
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
    QTreeWidget::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (tabbed)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void ClassicTreeView::choose(QTreeWidgetItem* item) {
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
}

void ClassicTreeView::selectFirstVisibleIfNoneSelected() {
    if (!selectedItems().isEmpty())
        return;
    if (QTreeWidgetItem* first = firstWholeRow())
        choose(first);
}

void ClassicTreeView::toggle(QTreeWidgetItem* item) {
    const bool expanding = !item->isExpanded();
    item->setExpanded(expanding);
    if (expanding)
        bringNewRowsIntoView(item);
}

void ClassicTreeView::bringNewRowsIntoView(QTreeWidgetItem* item) {
    QTreeWidgetItem* last = item;
    // Ends at the lowest row now shown under the item: its last child or, where that is expanded,
    // the last child's own last row.
    while (last->isExpanded() && last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    if (last == item)
        return;
    // The order lets the item win over its rows. In a view of ten rows, scrolling to the last of
    // fifteen collapsed children leaves the item six rows above the top; the second step puts it
    // at the top, with nine children below.
    scrollToItem(last, EnsureVisible);
    if (visualItemRect(item).top() < 0)
        scrollToItem(item, PositionAtTop);
}

// The first press goes to the edge of what shows; only from the edge a page further, the
// row at the edge staying in sight.
void ClassicTreeView::pageTo(bool down) {
    QTreeWidgetItem* edge = down ? lastWholeRow() : firstWholeRow();
    QTreeWidgetItem* current = currentItem();
    if (!edge)
        return;
    if (current != edge) {
        choose(edge);
        return;
    }
    const int rowHeight = std::max(visualItemRect(current).height(), 1);
    // A view 200 high with rows of 20 gives 10 - 1 = 9 steps; one too low for two rows still gives
    // 1, so the key does not get stuck.
    const int rows = std::max(viewport()->height() / rowHeight - 1, 1);
    QTreeWidgetItem* target = current;
    for (int i = 0; i < rows; ++i) {
        QTreeWidgetItem* next = down ? itemBelow(target) : itemAbove(target);
        if (!next)
            break;
        target = next;
    }
    choose(target);
}

void ClassicTreeView::scrollWith(QAbstractSlider::SliderAction action) {
    verticalScrollBar()->triggerAction(action);
}

QTreeWidgetItem* ClassicTreeView::rowAtHeight(int y) const {
    // Once sideways scrolling has pushed the column's start out of the view, say to -50, x becomes
    // 0 and still hits the row.
    return itemAt(QPoint(std::max(header()->sectionViewportPosition(0), 0), y));
}

QTreeWidgetItem* ClassicTreeView::firstWholeRow() const {
    QTreeWidgetItem* row = rowAtHeight(0);
    // A negative top means the view's edge cuts the row, so the next one is taken; the result is
    // null if there is none.
    if (row && visualItemRect(row).top() < 0)
        row = itemBelow(row);
    return row;
}

QTreeWidgetItem* ClassicTreeView::lastWholeRow() const {
    const int bottom = viewport()->height() - 1;
    QTreeWidgetItem* row = rowAtHeight(bottom);
    if (!row) {
        // The rows end above the bottom: the last of them.
        row = topLevelItem(topLevelItemCount() - 1);
        while (row && row->isExpanded() && row->childCount() > 0)
            row = row->child(row->childCount() - 1);
        return row;
    }
    // In a view 200 high the last pixel is 199; a row at 190, 20 high, ends at 209 and gives way
    // to the one above.
    if (visualItemRect(row).bottom() > bottom)
        row = itemAbove(row);
    return row;
}

// Going from the last row back to the top closes the round by which keyboardSearch knows it has
// tried every shown row.
QTreeWidgetItem* ClassicTreeView::rowBelowAround(QTreeWidgetItem* row) const {
    QTreeWidgetItem* below = itemBelow(row);
    return below ? below : topLevelItem(0);
}
