// When the labels a tree control shows cut by its edge show their tips, and when the tips go,
// as the classic tooltip control decides:
// - a tip comes once the pointer has rested on a cut label for the double-click interval, or
//   for a fifth of it when the pointer comes straight from another label's tip;
// - it goes after ten times that interval, and comes again only once the pointer has left
//   the row and come back;
// - it goes as soon as the pointer is off its label's row by any way (over the tip or not,
//   into another window, off the screen), and when its row scrolls, moves or goes; while the
//   pointer is anywhere on that row, the tip's own part beyond the view included, it stays.
// Private to the layer.
#pragma once

#include "vcl/qt/LabelTip.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QRect>

class TTreeNode;
class TreeControl;

class LabelTips : public QObject {
public:
    explicit LabelTips(TreeControl& control);

    // The pointer moved to a global position over the view, or over the tip, which passes it
    // on.
    void pointerMoved(const QPoint& global);
    // The pointer left the view or the tip; where it went, only its place says.
    void pointerLeft();
    // Shows a node's tip at once, as the pointer resting on its label would.
    void showFor(TTreeNode& node);
    // The tip goes, and no tip is waiting to come.
    void hide();
    bool isVisible() const { return tip_.isVisible(); }
    // After rows moved: a tip whose label moved or went goes with it.
    void followRows();
    // Before a subtree goes: nothing of it is tipped or waits to be.
    void forgetSubtree(const TTreeNode& top);
    void forgetAll();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The node whose label, cut by the view's edge, lies under a point of the viewport.
    TTreeNode* cutLabelAt(const QPoint& inView) const;
    // Whether a global position lies on a node's row inside the view.
    bool onRow(const TTreeNode& node, const QPoint& global) const;
    // The same for the tipped label's row, or on the tip.
    bool onTippedRow(const QPoint& global) const;
    void waitToShow(TTreeNode& node, const QPoint& global);
    static int interval();

    TreeControl& control_;
    LabelTip tip_;
    // The node whose label the tip shows, and where the label lay then.
    TTreeNode* tipped_ = nullptr;
    QRect tippedBox_;
    // The cut label the pointer rests on, whose tip comes when showTimer_ runs out, and
    // where the pointer rests.
    TTreeNode* waiting_ = nullptr;
    QPoint restingAt_;
    QBasicTimer showTimer_;
    QBasicTimer hideTimer_;
    // A tip that went by itself comes again only once the pointer has been off its row.
    TTreeNode* spent_ = nullptr;
    // Since the last tip went because the pointer left it.
    QElapsedTimer sinceLeft_;
};
