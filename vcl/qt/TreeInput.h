// How a tree control answers the keys and the mouse, as the classic control does, so that no
// press or click changes an entry the user did not mean:
// - Only the left button selects, at button-down, and only on a label; moving with the
//   button held does nothing, and a click on a +/- button toggles its node alone.
// - A click on the selected label edits it once the double-click interval has passed with no
//   second click; a double-click on a label toggles its node.
// - The focus coming into a tree with no selection selects the first visible node.
// - Backspace selects the parent; PageDown and PageUp stop at the last or first whole row
//   first; Ctrl with a moving key scrolls and changes nothing else; keys pressed with Alt
//   are the system's; only the numeric keypad's +, - and * open and close.
// - Typed characters select by prefix (TypeAhead.h), compared as the user's language does.
// - Expanding a node by hand scrolls its new rows into view, never the node out of the top.
// - The focus mark shows once the keyboard has been used in the window.
// Private to the layer.
#pragma once

#include "vcl/qt/TypeAhead.h"

#include <QBasicTimer>
#include <QObject>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPoint;
class TTreeNode;
class TreeControl;

class TreeInput : public QObject {
public:
    explicit TreeInput(TreeControl& control) : control_(control) {}

    void keyPress(QKeyEvent& event);
    void inputMethod(QInputMethodEvent& event);
    void mousePress(QMouseEvent& event);
    void mouseRelease(QMouseEvent& event);
    void mouseDoubleClick(QMouseEvent& event);
    void focusIn(const QFocusEvent& event);
    // Before a subtree goes: nothing of it waits for a release or an edit.
    void forgetSubtree(const TTreeNode& top);
    void forgetAll();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // What lies under a point of the viewport: a row's label, its +/- button, or neither.
    enum class Spot { Label, Button, Elsewhere };
    Spot spotAt(const QPoint& pos, TTreeNode*& node) const;
    void pressLeftAt(const QPoint& pos, bool secondOfDoubleClick);
    void selectFirstVisibleIfNoneSelected();

    // Which key the tree answers, and how; false for a key it leaves to the window. Typed
    // characters select by prefix only when typing is set.
    bool navigate(QKeyEvent& event, bool typing);
    bool scrollByKey(const QKeyEvent& event);
    // Scrolls the column by steps of half a view, left for fewer than none.
    void scrollAcross(int steps);
    void pageTo(bool down);
    void typed(const QString& text);
    TTreeNode* firstWholeRow() const;
    TTreeNode* lastWholeRow() const;
    // The keyboard used in the window: from now on its controls show where the focus is.
    void showFocusCues();

    TreeControl& control_;
    TypeAhead typeAhead_;
    // The label a left button went down on, while it is held, when it was selected before.
    TTreeNode* pressedOnSelected_ = nullptr;
    // Runs from a click on the selected label until its edit starts.
    QBasicTimer editTimer_;
    TTreeNode* editAfterTimer_ = nullptr;
    // Set when the focus came with a mouse press still to arrive: the press decides.
    bool focusedByPress_ = false;
};
