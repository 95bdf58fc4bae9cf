// The tree control behind a tree view.
#include "vcl/qt/TreeControl.h"

#include "vcl/TApplication.h"
#include "vcl/TTreeNodes.h"
#include "vcl/qt/LabelEditor.h"
#include "vcl/qt/LabelMetrics.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreePainter.h"
#include "vcl/qt/TreeWalks.h"

#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <utility>

using TreeWalks::afterSubtree;
using TreeWalks::lastShownBeneath;

namespace {

// Runs the control's answer to an event of the user's as a command runs: what the control's
// own code throws is reported, and never reaches Qt; its calls into Qt go through qtCall.
template <class Answer> void asCommand(Answer answer) {
    Application->Dispatch([&](TObject*) { answer(); }, nullptr);
}

} // namespace

TreeControl::TreeControl(QWidget* parent)
    : QAbstractScrollArea(parent), rowHeight_(LabelMetrics::rowHeight(fontMetrics())),
      tip_(this, viewport()), accessibleItems_(*this) {
    setFocusPolicy(Qt::StrongFocus);
    // The pointer's moves without a button held say when it leaves a tipped label's row.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateScrollBars();
}

TreeControl::~TreeControl() {
    // The editor is a child widget, deleted after this: it must not commit into a node then.
    if (editor_)
        editor_->removeEventFilter(this);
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
    settleGeometry();
    return verticalScrollBar()->value();
}

int TreeControl::columnWidth() const {
    return std::max(rows_.widest(), viewport()->width());
}

QRect TreeControl::rowRect(const TTreeNode& node) const {
    const int row = rowOf(node);
    if (row < 0)
        return {};
    const int left = indentation * (int(node.Row().depth) + 1);
    return {left - horizontalScrollBar()->value(), (row - topRow()) * rowHeight_,
            columnWidth() - left, rowHeight_};
}

QRect TreeControl::labelBox(const TTreeNode& node) const {
    const QRect row = rowRect(node);
    const int labelWidth = int(node.Row().width) - indentation * (int(node.Row().depth) + 1);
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

void TreeControl::settleGeometry() const {
    if (!geometryStale_)
        return;
    geometryStale_ = false;
    auto& self = const_cast<TreeControl&>(*this);
    qtCall("fitting the view to its rows", [&] {
        self.geometryTimer_.stop();
        self.updateScrollBars();
        self.placeEditor();
        // A tip shows a label where it lies; a label that moved or went takes its tip along.
        if (tip_.isVisible() && (!tipped_ || labelBox(*tipped_) != tippedBox_))
            self.tip_.hide();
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
    if (node.Holds(edited_))
        closeEditor(false);
    if (node.Holds(pressedOnSelected_))
        pressedOnSelected_ = nullptr;
    if (node.Holds(tipped_))
        tipped_ = nullptr;
    if (node.Holds(editAfterTimer_)) {
        editTimer_.stop();
        editAfterTimer_ = nullptr;
    }
    accessibleItems_.forgetSubtree(node);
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
    qtCall("hiding the tip", [&] { tip_.hide(); });
    rowsChanged();
}

void TreeControl::labelChanged(TTreeNode& node, int width) noexcept {
    node.Row().width = std::uint32_t(width) & 0x7fffffffu;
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
    if (shown && node.Expanded())
        hideRowsBeneath(node);
    if (recurse) {
        for (TTreeNode* n = node.getFirstChild(); n; n = TreeWalks::nextWithin(*n, node)) {
            if (n->HasChildren())
                n->Row().open = true;
        }
    }
    if (node.HasChildren())
        node.Row().open = true;
    if (shown && node.Expanded())
        showRowsBeneath(node);
    rowsChanged();
}

// The classic control never leaves the selection out of sight: collapsing an entry whose
// subtree holds it selects the entry.
void TreeControl::collapse(TTreeNode& node, bool recurse) noexcept {
    if (node.Expanded() && shows(node))
        hideRowsBeneath(node);
    node.Row().open = false;
    if (recurse) {
        for (TTreeNode* n = node.getFirstChild(); n; n = TreeWalks::nextWithin(*n, node))
            n->Row().open = false;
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
    if (edited_)
        closeEditor(false);
    rows_.clear();
    selected_ = current_ = successor_ = nullptr;
    pressedOnSelected_ = editAfterTimer_ = tipped_ = nullptr;
    editTimer_.stop();
    accessibleItems_.forgetAll();
    qtCall("emptying the tree view", [&] {
        tip_.hide();
        rowsChanged();
    });
}

// Only the rows stop being drawn: the frame and the scroll bars have nothing to wait for.
void TreeControl::suspendDrawing(bool suspended) noexcept {
    qtCall(suspended ? "suspending redrawing" : "resuming redrawing",
           [&] { viewport()->setUpdatesEnabled(!suspended); });
}

// Selection and scrolling

void TreeControl::makeCurrent(TTreeNode* node, bool select) {
    // Another row made current ends an edit, which keeps what was typed.
    if (edited_ && node && node != current_)
        asCommand([&] { closeEditor(true); });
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
    settleGeometry();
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
            parent->Row().open = true;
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
    settleGeometry();
}

void TreeControl::scrollContentsBy(int dx, int dy) {
    tip_.hide();
    const int rows = rowHeight_ > 0 ? viewport()->height() / rowHeight_ : 0;
    // A jump past a view's worth of rows repaints it all; a shorter one moves what stays.
    if (std::abs(dy) > rows) {
        viewport()->update();
        placeEditor();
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
            node->Row().width =
                std::uint32_t(rowWidth(int(node->Row().depth), node->Text())) & 0x7fffffffu;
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

// The mouse

TreeControl::Spot TreeControl::spotAt(const QPoint& pos, TTreeNode*& node) const {
    node = nodeAt(pos);
    if (!node)
        return Spot::Elsewhere;
    if (labelBox(*node).contains(pos))
        return Spot::Label;
    const QRect row = rowRect(*node);
    const QRect button(row.left() - indentation, row.top(), indentation, row.height());
    if (node->HasChildren() && button.contains(pos))
        return Spot::Button;
    return Spot::Elsewhere;
}

void TreeControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    qtCall("taking the focus", [&] {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
    });
    const bool focusedNow = std::exchange(focusedByPress_, false);
    if (event->button() != Qt::LeftButton)
        return;
    asCommand([&] {
        pressLeftAt(event->position().toPoint(), false);
        if (focusedNow)
            selectFirstVisibleIfNoneSelected();
    });
}

// A label pressed on is selected; pressed twice, it toggles its node. A +/- button toggles its
// node at each press.
void TreeControl::pressLeftAt(const QPoint& pos, bool secondOfDoubleClick) {
    editTimer_.stop();
    pressedOnSelected_ = nullptr;
    TTreeNode* node = nullptr;
    const Spot spot = spotAt(pos, node);
    if (spot == Spot::Button)
        toggle(*node);
    if (spot != Spot::Label)
        return;
    if (selected_ != node)
        choose(node);
    else if (!secondOfDoubleClick)
        pressedOnSelected_ = node;
    if (secondOfDoubleClick && node->HasChildren())
        toggle(*node);
}

// Held buttons neither select nor drag nor scroll.
void TreeControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TreeControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    TTreeNode* const pressed = std::exchange(pressedOnSelected_, nullptr);
    TTreeNode* node = nullptr;
    if (!pressed || spotAt(event->position().toPoint(), node) != Spot::Label || pressed != node)
        return;
    editAfterTimer_ = pressed;
    qtCall("waiting for a second click", [&] {
        editTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    });
}

void TreeControl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        asCommand([&] { pressLeftAt(event->position().toPoint(), true); });
}

void TreeControl::timerEvent(QTimerEvent* event) {
    if (event->timerId() == geometryTimer_.timerId()) {
        settleGeometry();
        return;
    }
    if (event->timerId() != editTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    editTimer_.stop();
    TTreeNode* const node = std::exchange(editAfterTimer_, nullptr);
    if (node && node == current_ && node == selected_ && hasFocus())
        asCommand([&] { openEditor(*node); });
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

// The keys

// With Ctrl, the moving keys scroll and change nothing else.
bool TreeControl::scrollByKey(const QKeyEvent& event) {
    settleGeometry();
    QScrollBar* bar = verticalScrollBar();
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event.key()) {
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    case Qt::Key_Left:
        bar = horizontalScrollBar();
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        bar = horizontalScrollBar();
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
    qtCall("scrolling", [&] { bar->triggerAction(action); });
    return true;
}

bool TreeControl::navigate(QKeyEvent& event, bool typing) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    TTreeNode* const node = current_;
    // A moving key that finds no other row changes nothing, the selection included.
    const auto moveTo = [&](TTreeNode* target) {
        if (target != node)
            choose(target);
    };
    switch (event.key()) {
    case Qt::Key_Up:
        moveTo(node ? RowLayout::above(*node) : rows_.at(0));
        return true;
    case Qt::Key_Down:
        moveTo(node ? RowLayout::below(*node) : rows_.at(0));
        return true;
    case Qt::Key_Home:
        moveTo(rows_.at(0));
        return true;
    case Qt::Key_End:
        moveTo(rows_.at(rows_.count() - 1));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        pageTo(event.key() == Qt::Key_PageDown);
        return true;
    case Qt::Key_Backspace:
        if (node && node->Parent())
            choose(node->Parent());
        return true;
    case Qt::Key_Left:
        if (!node)
            moveTo(rows_.at(0));
        else if (node->Expanded() &&
                 horizontalScrollBar()->value() == horizontalScrollBar()->minimum())
            collapse(*node, false);
        else if (node->Parent())
            choose(node->Parent());
        else
            scrollAcross(-1);
        return true;
    case Qt::Key_Right:
        if (!node) {
            moveTo(rows_.at(0));
        } else if (!node->Expanded() && node->HasChildren()) {
            expand(*node, false);
            bringNewRowsIntoView(*node);
        } else if (node->HasChildren()) {
            choose(node->getFirstChild());
        } else {
            scrollAcross(1);
        }
        return true;
    case Qt::Key_F2:
        if (node)
            openEditor(*node);
        return node;
    default:
        break;
    }
    if (keypad && node && (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Asterisk)) {
        const int rowsBefore = rows_.count();
        expand(*node, event.key() == Qt::Key_Asterisk);
        if (rows_.count() > rowsBefore)
            bringNewRowsIntoView(*node);
        return true;
    }
    if (keypad && node && event.key() == Qt::Key_Minus) {
        collapse(*node, false);
        return true;
    }
    if (event.key() == Qt::Key_Space && node)
        makeCurrent(node, true);
    if (!typing || event.text().isEmpty() || event.key() == Qt::Key_Return ||
        event.key() == Qt::Key_Enter || event.key() == Qt::Key_Escape ||
        event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab ||
        event.key() == Qt::Key_Delete)
        return false;
    typed(event.text());
    return true;
}

void TreeControl::keyPressEvent(QKeyEvent* event) {
    qtCall("hiding the tip", [&] { tip_.hide(); });
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Keys pressed with Alt, or the system's own modifier, belong to the system.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    bool handled = false;
    asCommand([&] {
        const bool control = modifiers & Qt::ControlModifier;
        handled = (control && scrollByKey(*event)) || navigate(*event, !control);
    });
    event->setAccepted(handled);
}

void TreeControl::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        event->ignore();
        return;
    }
    asCommand([&] { typed(event->commitString()); });
}

void TreeControl::typed(const QString& text) {
    const TypeAhead::Search wanted = typeAhead_.typed(text);
    TTreeNode* current = current_ && shows(*current_) ? current_ : nullptr;
    TTreeNode* row = current ? current : rows_.at(0);
    if (!row)
        return;
    const auto belowAround = [&](TTreeNode* node) {
        TTreeNode* below = RowLayout::below(*node);
        return below ? below : rows_.at(0);
    };
    if (current && wanted.fromNextRow)
        row = belowAround(row);
    for (TTreeNode* const first = row;;) {
        if (wanted.matches(LabelMetrics::shownPart(row->Text()))) {
            choose(row);
            return;
        }
        row = belowAround(row);
        if (row == first)
            return;
    }
}

void TreeControl::scrollAcross(int steps) {
    settleGeometry();
    qtCall("scrolling", [&] {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + steps * bar->singleStep());
    });
}

// The first press goes to the edge of what shows; only from the edge a page further, the
// row at the edge staying in sight.
void TreeControl::pageTo(bool down) {
    TTreeNode* edge = down ? lastWholeRow() : firstWholeRow();
    if (!edge)
        return;
    if (current_ != edge) {
        choose(edge);
        return;
    }
    const int rows = std::max(viewport()->height() / rowHeight_ - 1, 1);
    TTreeNode* target = current_;
    for (int i = 0; i < rows; ++i) {
        TTreeNode* next = down ? RowLayout::below(*target) : RowLayout::above(*target);
        if (!next)
            break;
        target = next;
    }
    choose(target);
}

TTreeNode* TreeControl::firstWholeRow() const {
    return rows_.at(topRow());
}

TTreeNode* TreeControl::lastWholeRow() const {
    const int bottom = viewport()->height() - 1;
    TTreeNode* row = nodeAt(QPoint(0, bottom));
    if (!row)
        return rows_.at(rows_.count() - 1);
    if (rowRect(*row).bottom() > bottom)
        return RowLayout::above(*row);
    return row;
}

// The focus

// With nothing selected, a key that moves the focus frame would select nothing, and a command
// would act on the node the program chooses instead of one the user sees.
void TreeControl::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    if (event->reason() == Qt::MouseFocusReason) {
        // The press that follows decides: a right one selects nothing.
        focusedByPress_ = true;
        return;
    }
    asCommand([&] {
        if (!current_ && rows_.at(0))
            makeCurrent(rows_.at(0), false);
        selectFirstVisibleIfNoneSelected();
    });
}

void TreeControl::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TreeControl::selectFirstVisibleIfNoneSelected() {
    if (selected_)
        return;
    choose(firstWholeRow());
}

// The label editor

void TreeControl::openEditor(TTreeNode& node) {
    if (editor_)
        return;
    const QString label = toQString(node.Text());
    qtCall("opening the label editor", [&] {
        tip_.hide();
        auto* editor = new LabelEditor(viewport());
        editor_ = editor;
        edited_ = &node;
        editor->setText(label);
        editor->selectAll();
        editor->installEventFilter(this);
        placeEditor();
        editor->show();
        editor->setFocus(Qt::OtherFocusReason);
    });
}

void TreeControl::placeEditor() {
    if (!editor_ || !edited_)
        return;
    const QRect box = labelBox(*edited_);
    if (!box.isValid()) {
        editor_->hide();
        return;
    }
    editor_->placeOver(box);
    editor_->show();
}

void TreeControl::closeEditor(bool commit) {
    LabelEditor* const editor = editor_.data();
    TTreeNode* const node = std::exchange(edited_, nullptr);
    editor_ = nullptr;
    if (!editor)
        return;
    const bool hadFocus = editor->hasFocus();
    // Whatever happens to the label, the editor goes.
    struct Closing {
        TreeControl& control;
        LabelEditor& editor;
        bool hadFocus;
        ~Closing() {
            qtCall("closing the label editor", [&] {
                editor.removeEventFilter(&control);
                editor.hide();
                editor.deleteLater();
                if (hadFocus)
                    control.setFocus(Qt::OtherFocusReason);
            });
        }
    } const closing{*this, *editor, hadFocus};
    if (commit && node)
        node->SetText(fromQString(editor->text()));
}

// Enter keeps the edit and Esc drops it before the next key is read, so that a key typed right
// after goes where the edit has left the focus. Tab and Shift+Tab keep it and move on in the
// window's tab order; the focus leaving keeps it too.
bool TreeControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_.data())
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            asCommand([&] { closeEditor(true); });
            return true;
        case Qt::Key_Escape:
            if (!key->matches(QKeySequence::Cancel))
                return false;
            asCommand([&] { closeEditor(false); });
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool next = key->key() == Qt::Key_Tab;
            asCommand([&] { closeEditor(true); });
            focusNextPrevChild(next);
            return true;
        }
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A context menu of the editor's own takes the focus for a while only. The window left
        // for another keeps the tree as its focus for when it comes back.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::PopupFocusReason)
            asCommand([&] { closeEditor(true); });
        if (focus->reason() == Qt::ActiveWindowFocusReason)
            setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// The tip

bool TreeControl::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        asCommand([&] { showTipAt(static_cast<QHelpEvent*>(event)->pos()); });
        return true;
    case QEvent::Leave:
        // The pointer leaving the tip, a window of the view's own, leaves the view too; only
        // the pointer's place says where it went.
        keepTipOnlyUnder(QCursor::pos());
        break;
    case QEvent::Wheel:
        tip_.hide();
        break;
    case QEvent::MouseMove:
        keepTipOnlyUnder(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The tip is a view of the label: the pointer's presses and moves over it are the label's (the
// tip passes them on), and it stays while the pointer is over the label's row, wherever the
// pointer goes from there.
void TreeControl::keepTipOnlyUnder(const QPoint& pointer) {
    if (!tip_.isVisible() || tip_.geometry().contains(pointer))
        return;
    const QPoint inView = viewport()->mapFromGlobal(pointer);
    const QRect row = tipped_ ? rowRect(*tipped_) : QRect();
    const bool onTheRow = viewport()->rect().contains(inView) && inView.y() >= row.top() &&
                          inView.y() <= row.bottom();
    if (!onTheRow)
        qtCall("hiding the tip", [&] { tip_.hide(); });
}

// A tip appears only over a label that runs past the view's edge, and shows it whole.
void TreeControl::showTipAt(const QPoint& pos) {
    TTreeNode* node = nodeAt(pos);
    const QRect box = node ? labelBox(*node) : QRect();
    if (!node || !box.contains(pos) || viewport()->rect().contains(box)) {
        keepTipOnlyUnder(viewport()->mapToGlobal(pos));
        return;
    }
    const QString label = toQString(node->Text());
    tipped_ = node;
    tippedBox_ = box;
    qtCall("showing a tip", [&] {
        tip_.showAt(viewport()->mapToGlobal(box.topLeft()), label);
        tip_.move(tip_.x(), tip_.y() + (box.height() - tip_.height()) / 2);
    });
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
