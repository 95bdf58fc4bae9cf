// How a tree control answers the keys and the mouse.
#include "vcl/qt/TreeInput.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/LabelEditing.h"
#include "vcl/qt/LabelMetrics.h"
#include "vcl/qt/LabelTips.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/RowLayout.h"
#include "vcl/qt/TreeControl.h"
#include "vcl/qt/UserCommand.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <utility>

// The mouse

TreeInput::Spot TreeInput::spotAt(const QPoint& pos, TTreeNode*& node) const {
    // The node's row is found from the height of the point alone, so node may be set while the
    // spot is still Elsewhere, as to the right of a label. Callers go by the spot before they act
    // on the node.
    node = control_.nodeAt(pos);
    if (!node)
        return Spot::Elsewhere;
    if (control_.labelBox(*node).contains(pos))
        return Spot::Label;
    const QRect row = control_.rowRect(*node);
    const int indentation = TreeControl::indentation;
    // The button takes the one step of indentation left of the label. Unscrolled at depth 2, the
    // row starts at 19 * 3 = 57, so the button covers 38 to 56.
    const QRect button(row.left() - indentation, row.top(), indentation, row.height());
    if (node->HasChildren() && button.contains(pos))
        return Spot::Button;
    return Spot::Elsewhere;
}

void TreeInput::mousePress(QMouseEvent& event) {
    event.accept();
    qtCall("taking the focus", [&] {
        if (!control_.hasFocus())
            control_.setFocus(Qt::MouseFocusReason);
    });
    // Giving the control the focus runs focusIn, which sets this flag for a mouse press, so it is
    // read only after that. It is cleared for whichever button was pressed, lest a right press
    // leave it set for a later left one.
    const bool focusedNow = std::exchange(focusedByPress_, false);
    if (event.button() != Qt::LeftButton)
        return;
    asCommand([&] {
        // The press goes first, so that the first visible row is selected only when the press
        // itself selected nothing, as on the blank space below the rows.
        pressLeftAt(event.position().toPoint(), false);
        if (focusedNow)
            selectFirstVisibleIfNoneSelected();
    });
}

// A label pressed on is selected; pressed twice, it toggles its node. A +/- button toggles its
// node at each press.
void TreeInput::pressLeftAt(const QPoint& pos, bool secondOfDoubleClick) {
    // Any new left press calls off an edit still waiting, which is how the second press of a
    // double click keeps the editor from opening. editAfterTimer_ may keep its node: it is read
    // only when the timer runs out, and written again before each start.
    editTimer_.stop();
    pressedOnSelected_ = nullptr;
    TTreeNode* node = nullptr;
    const Spot spot = spotAt(pos, node);
    if (spot == Spot::Button)
        control_.toggle(*node);
    if (spot != Spot::Label)
        return;
    // Only a press on a label that was selected already can lead to an edit. The press that
    // selects it does not, nor does the second of a double click.
    if (control_.selected() != node)
        control_.choose(node);
    else if (!secondOfDoubleClick)
        pressedOnSelected_ = node;
    if (secondOfDoubleClick && node->HasChildren())
        control_.toggle(*node);
}

void TreeInput::mouseRelease(QMouseEvent& event) {
    event.accept();
    if (event.button() != Qt::LeftButton)
        return;
    TTreeNode* const pressed = std::exchange(pressedOnSelected_, nullptr);
    TTreeNode* node = nullptr;
    // The order of the tests matters: spotAt fills in node before it is compared. A press dragged
    // off its label, or onto another one, opens no editor.
    if (!pressed || spotAt(event.position().toPoint(), node) != Spot::Label || pressed != node)
        return;
    editAfterTimer_ = pressed;
    // A precise timer: a coarse one may run out a little before a second click is due.
    qtCall("waiting for a second click", [&] {
        editTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
                         Qt::PreciseTimer, this);
    });
}

void TreeInput::mouseDoubleClick(QMouseEvent& event) {
    event.accept();
    if (event.button() == Qt::LeftButton)
        asCommand([&] { pressLeftAt(event.position().toPoint(), true); });
}

void TreeInput::timerEvent(QTimerEvent* event) {
    if (event->timerId() != editTimer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // The timer would fire again at each interval, so it is stopped at its first run.
    editTimer_.stop();
    TTreeNode* const node = std::exchange(editAfterTimer_, nullptr);
    // The selection, the current row or the focus may have moved during the wait, and then the
    // click no longer asks for an edit.
    if (node && node == control_.current() && node == control_.selected() && control_.hasFocus())
        asCommand([&] { control_.editing().open(*node); });
}

// Reached from TreeControl::nodeRemoving while the subtree is still linked, so that neither
// pointer outlives its node.
void TreeInput::forgetSubtree(const TTreeNode& top) {
    if (top.Holds(pressedOnSelected_))
        pressedOnSelected_ = nullptr;
    if (top.Holds(editAfterTimer_)) {
        editTimer_.stop();
        editAfterTimer_ = nullptr;
    }
}

void TreeInput::forgetAll() {
    pressedOnSelected_ = editAfterTimer_ = nullptr;
    editTimer_.stop();
}

// The keys

// With Ctrl, the moving keys scroll and change nothing else.
bool TreeInput::scrollByKey(const QKeyEvent& event) {
    // The bars' ranges and steps may lag behind changed rows, and an action is held within the
    // range, so they are brought up to date first.
    control_.settle();
    QScrollBar* bar = control_.verticalScrollBar();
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
        bar = control_.horizontalScrollBar();
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        bar = control_.horizontalScrollBar();
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_Space:
        // Taken without effect: returning false would hand the key to navigate, which selects the
        // current node on Space.
        return true;
    default:
        return false;
    }
    qtCall("scrolling", [&] { bar->triggerAction(action); });
    return true;
}

// Returns whether the key was used; keyPress accepts the event accordingly. With Ctrl held typing
// is false, so that Ctrl and a letter starts no search, while keys such as F2 still work.
bool TreeInput::navigate(QKeyEvent& event, bool typing) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    TTreeNode* const node = control_.current();
    TTreeNode* const firstRow = control_.shownRow(0);
    // A moving key that finds no other row changes nothing, the selection included.
    const auto moveTo = [&](TTreeNode* target) {
        // A row that has the focus frame but is not selected stays so when Home or End leads back
        // to it; Space is what selects it.
        if (target != node)
            control_.choose(target);
    };
    switch (event.key()) {
    case Qt::Key_Up:
        moveTo(node ? RowLayout::above(*node) : firstRow);
        return true;
    case Qt::Key_Down:
        moveTo(node ? RowLayout::below(*node) : firstRow);
        return true;
    case Qt::Key_Home:
        moveTo(firstRow);
        return true;
    case Qt::Key_End:
        moveTo(control_.shownRow(control_.shownRowCount() - 1));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        pageTo(event.key() == Qt::Key_PageDown);
        return true;
    case Qt::Key_Backspace:
        if (node && node->Parent())
            control_.choose(node->Parent());
        return true;
    // An open node closes only while the view is at its left edge. Scrolled across, the key goes
    // to the parent, and choosing that brings the view back to the left edge; a top-level node
    // scrolls half a view left instead.
    case Qt::Key_Left: {
        const QScrollBar* across = control_.horizontalScrollBar();
        if (!node)
            moveTo(firstRow);
        else if (node->Expanded() && across->value() == across->minimum())
            control_.collapse(*node, false);
        else if (node->Parent())
            control_.choose(node->Parent());
        else
            scrollAcross(-1);
        return true;
    }
    case Qt::Key_Right:
        if (!node) {
            moveTo(firstRow);
        } else if (!node->Expanded() && node->HasChildren()) {
            control_.expand(*node, false);
            // expand adds the rows but does not scroll. If the new rows need more room than the
            // view has, the node's own row ends up at the top.
            control_.bringNewRowsIntoView(*node);
        } else if (node->HasChildren()) {
            control_.choose(node->getFirstChild());
        } else {
            scrollAcross(1);
        }
        return true;
    case Qt::Key_F2:
        if (node)
            control_.editing().open(*node);
        return node;
    default:
        break;
    }
    if (keypad && node && (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Asterisk)) {
        const int rowsBefore = control_.shownRowCount();
        control_.expand(*node, event.key() == Qt::Key_Asterisk);
        // Plus on a node that is open already, or has no children, adds no rows, and the view then
        // stays where it is.
        if (control_.shownRowCount() > rowsBefore)
            control_.bringNewRowsIntoView(*node);
        return true;
    }
    if (keypad && node && event.key() == Qt::Key_Minus) {
        control_.collapse(*node, false);
        return true;
    }
    // Space selects without scrolling and then goes on to the search below as a typed character.
    if (event.key() == Qt::Key_Space && node)
        control_.makeCurrent(node, true);
    // These keys can carry text of their own but are no part of a label. Left unhandled, they pass
    // on to the parent widget.
    if (!typing || event.text().isEmpty() || event.key() == Qt::Key_Return ||
        event.key() == Qt::Key_Enter || event.key() == Qt::Key_Escape ||
        event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab ||
        event.key() == Qt::Key_Delete)
        return false;
    typed(event.text());
    return true;
}

void TreeInput::keyPress(QKeyEvent& event) {
    control_.tips().hide();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Keys pressed with Alt, or the system's own modifier, belong to the system.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        event.ignore();
        return;
    }
    showFocusCues();
    bool handled = false;
    asCommand([&] {
        const bool control = modifiers & Qt::ControlModifier;
        // Ctrl's scrolling comes first, and a key it takes never reaches navigate.
        handled = (control && scrollByKey(event)) || navigate(event, !control);
    });
    event.setAccepted(handled);
}

// Qt marks a window whose focus the keyboard moved, and draws the focus of its buttons and
// check boxes from then on; a key the tree answers is the keyboard used too.
void TreeInput::showFocusCues() {
    QWidget* window = control_.window();
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    qtCall("showing where the focus is", [&] {
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        window->update();
        control_.viewport()->update();
    });
}

void TreeInput::inputMethod(QInputMethodEvent& event) {
    // Text still being composed has no commit string; only what the input method has settled on is
    // searched for.
    if (event.commitString().isEmpty()) {
        event.ignore();
        return;
    }
    asCommand([&] { typed(event.commitString()); });
}

void TreeInput::typed(const QString& text) {
    const TypeAhead::Search wanted = typeAhead_.typed(text);
    TTreeNode* const current = control_.current();
    // The search steps through the rows that show, so a current node beneath a closed one cannot
    // start it; the first row does.
    TTreeNode* const shownCurrent = current && TreeControl::shows(*current) ? current : nullptr;
    TTreeNode* row = shownCurrent ? shownCurrent : control_.shownRow(0);
    if (!row)
        return;
    const auto belowAround = [&](TTreeNode* node) {
        TTreeNode* below = RowLayout::below(*node);
        return below ? below : control_.shownRow(0);
    };
    if (shownCurrent && wanted.fromNextRow)
        row = belowAround(row);
    // Each shown row is tried once at most, wrapping from the last to the first. With five rows,
    // row 3 current and the search starting from the next, the order is 4, 0, 1, 2, 3, so the
    // current row comes last.
    for (TTreeNode* const first = row;;) {
        if (wanted.matches(LabelMetrics::shownPart(row->Text()))) {
            control_.choose(row);
            return;
        }
        row = belowAround(row);
        if (row == first)
            return;
    }
}

void TreeInput::scrollAcross(int steps) {
    // The step is half the view's width, set along with the range when the view is fitted to its
    // rows; a view 300 wide moves by 150.
    control_.settle();
    qtCall("scrolling", [&] {
        QScrollBar* bar = control_.horizontalScrollBar();
        bar->setValue(bar->value() + steps * bar->singleStep());
    });
}

// The first press goes to the edge of what shows; only from the edge a page further, the
// row at the edge staying in sight.
void TreeInput::pageTo(bool down) {
    TTreeNode* edge = down ? lastWholeRow() : firstWholeRow();
    if (!edge)
        return;
    if (control_.current() != edge) {
        control_.choose(edge);
        return;
    }
    // One row fewer than fit whole, and at least one. In a view 200 high with rows of 18, 11 fit:
    // from row 10 at the bottom edge, page down goes 10 rows on to row 20, and scrollTo then puts
    // row 10 at the top.
    const int rows = std::max(control_.viewport()->height() / control_.rowHeight() - 1, 1);
    TTreeNode* target = edge;
    for (int i = 0; i < rows; ++i) {
        TTreeNode* next = down ? RowLayout::below(*target) : RowLayout::above(*target);
        // Near either end fewer rows are left than a page, and the walk stops at the outermost
        // one.
        if (!next)
            break;
        target = next;
    }
    control_.choose(target);
}

TTreeNode* TreeInput::firstWholeRow() const {
    // The view scrolls down by whole rows, so the row at the top is never cut above.
    return control_.shownRow(control_.topRow());
}

TTreeNode* TreeInput::lastWholeRow() const {
    const int bottom = control_.viewport()->height() - 1;
    TTreeNode* row = control_.nodeAt(QPoint(0, bottom));
    // No row reaches the bottom of the view, so the last one shown is whole.
    if (!row)
        return control_.shownRow(control_.shownRowCount() - 1);
    // Both bottoms name the last pixel inside, so a row that ends exactly at the view's edge
    // counts as whole.
    if (control_.rowRect(*row).bottom() > bottom)
        return RowLayout::above(*row);
    return row;
}

// The focus

// With nothing selected, a key that moves the focus frame would select nothing, and a command
// would act on the node the program chooses instead of one the user sees.
void TreeInput::focusIn(const QFocusEvent& event) {
    if (event.reason() == Qt::MouseFocusReason) {
        // The press that follows decides: a right one selects nothing.
        focusedByPress_ = true;
        return;
    }
    asCommand([&] {
        if (!control_.current() && control_.shownRow(0))
            control_.makeCurrent(control_.shownRow(0), false);
        selectFirstVisibleIfNoneSelected();
    });
}

void TreeInput::selectFirstVisibleIfNoneSelected() {
    if (control_.selected())
        return;
    // The row at the top of the view is taken, not the tree's first, so that a view scrolled down
    // does not jump. In an empty tree there is no such row, and choose ignores none.
    control_.choose(firstWholeRow());
}
