// When the labels a tree control shows cut by its edge show their tips, and when they go.
#include "vcl/qt/LabelTips.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimerEvent>

#include <utility>

LabelTips::LabelTips(TreeControl& control)
    : control_(control), tip_(&control, control.viewport()) {}

// The classic tooltip's delays all follow from the double-click interval.
int LabelTips::interval() {
    // With a double-click interval of 500 ms, a tip comes after 500 ms, or after 100 ms straight
    // from another tip, and goes by itself after 5000 ms.
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

TTreeNode* LabelTips::cutLabelAt(const QPoint& inView) const {
    if (!control_.viewport()->rect().contains(inView))
        return nullptr;
    TTreeNode* node = control_.nodeAt(inView);
    if (!node)
        return nullptr;
    const QRect box = control_.labelBox(*node);
    // A box reaching past any side of the viewport counts as cut, top and bottom included.
    const bool cut = !control_.viewport()->rect().contains(box);
    return cut && box.contains(inView) ? node : nullptr;
}

bool LabelTips::onRow(const TTreeNode& node, const QPoint& global) const {
    const QPoint inView = control_.viewport()->mapFromGlobal(global);
    const QRect row = control_.rowRect(node);
    // Both ends count, as QRect's bottom is its last pixel row: a row at 20 that is 16 high takes
    // y from 20 to 35.
    return control_.viewport()->rect().contains(inView) && inView.y() >= row.top() &&
           inView.y() <= row.bottom();
}

bool LabelTips::onTippedRow(const QPoint& global) const {
    if (!tipped_)
        return false;
    // The tip is a window, so its geometry is in global coordinates and may reach past the
    // viewport, where onRow alone would say no.
    return (tip_.isVisible() && tip_.geometry().contains(global)) || onRow(*tipped_, global);
}

void LabelTips::pointerMoved(const QPoint& global) {
    if (tip_.isVisible() && onTippedRow(global))
        return;
    const bool fromTip = tip_.isVisible();
    if (fromTip) {
        hide();
        // Started before waitToShow below reads it, so that the next label gets the short wait.
        sinceLeft_.start();
    }
    TTreeNode* node = cutLabelAt(control_.viewport()->mapFromGlobal(global));
    if (node != spent_)
        spent_ = nullptr;
    if (!node || node == spent_) {
        waiting_ = nullptr;
        showTimer_.stop();
        return;
    }
    // A move reported again at the same place is no movement and must not put the tip off.
    if (node == waiting_ && global == restingAt_)
        return;
    waitToShow(*node, global);
}

// The pointer must rest: every move starts the wait anew.
void LabelTips::waitToShow(TTreeNode& node, const QPoint& global) {
    // The clock is invalid until a first tip has been left, and the full wait holds until then.
    const bool straightFromATip = sinceLeft_.isValid() && sinceLeft_.elapsed() < interval();
    waiting_ = &node;
    restingAt_ = global;
    // Qt's coarse timers may run out a little early; a tip must not.
    showTimer_.start(straightFromATip ? interval() / 5 : interval(), Qt::PreciseTimer, this);
}

void LabelTips::pointerLeft() {
    const QPoint pointer = QCursor::pos();
    // A tip appearing under the pointer can itself make the view report a leave, so the pointer's
    // actual place decides.
    if (tip_.isVisible() && onTippedRow(pointer))
        return;
    if (tip_.isVisible())
        sinceLeft_.start();
    hide();
    // The tip going from under the pointer is no leaving of the row.
    if (spent_ && !onRow(*spent_, pointer))
        spent_ = nullptr;
}

void LabelTips::timerEvent(QTimerEvent* event) {
    if (event->timerId() == hideTimer_.timerId()) {
        // Taken before hide, which clears tipped_.
        spent_ = tipped_;
        hide();
        return;
    }
    if (event->timerId() != showTimer_.timerId())
        return QObject::timerEvent(event);
    // A QBasicTimer repeats until stopped; this one is to fire once.
    showTimer_.stop();
    TTreeNode* const node = std::exchange(waiting_, nullptr);
    // Rows may have moved during the wait, so the label must still be cut and under the resting
    // point.
    if (node && cutLabelAt(control_.viewport()->mapFromGlobal(restingAt_)) == node)
        showFor(*node);
}

// Laid over the label it completes, with the label's text where the label's is.
void LabelTips::showFor(TTreeNode& node) {
    const QRect box = control_.labelBox(node);
    const QString label = toQString(node.Text());
    tipped_ = &node;
    tippedBox_ = box;
    qtCall("showing a tip", [&] {
        const QPoint at = control_.viewport()->mapToGlobal(box.topLeft());
        tip_.showAt(at, label, QCursor::pos());
        // Centres the tip on the label's height: a box 20 high and a tip 16 high move it down 2
        // pixels, a taller tip moves up.
        tip_.move(tip_.x(), tip_.y() + (box.height() - tip_.height()) / 2);
        hideTimer_.start(10 * interval(), Qt::PreciseTimer, this);
    });
}

void LabelTips::hide() {
    qtCall("hiding the tip", [&] {
        showTimer_.stop();
        hideTimer_.stop();
        tip_.hide();
    });
    waiting_ = nullptr;
    tipped_ = nullptr;
}

void LabelTips::followRows() {
    // The box is in viewport coordinates, so scrolling changes it as much as a new label width
    // does.
    if (tip_.isVisible() && (!tipped_ || control_.labelBox(*tipped_) != tippedBox_))
        hide();
}

void LabelTips::forgetSubtree(const TTreeNode& top) {
    // These are plain pointers to nodes, so this must run while the subtree still exists; hide
    // drops both.
    if (top.Holds(tipped_) || top.Holds(waiting_))
        hide();
    if (top.Holds(spent_))
        spent_ = nullptr;
}

void LabelTips::forgetAll() {
    hide();
    spent_ = nullptr;
}
