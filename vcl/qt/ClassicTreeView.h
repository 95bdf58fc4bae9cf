// A Qt tree view whose keys and mouse behave as the classic control's, so that no press or
// click changes an entry the user did not mean:
// - Only the left button selects, at button-down, and only on a label; moving with the
//   button held does nothing, and a click on a +/- button toggles its node alone.
// - A click on the selected label edits it once the double-click interval has passed with no
//   second click; a double-click on a label toggles its node.
// - Tab in the label editor ends the edit and moves the focus on; no other label opens.
// - The focus coming into a tree with no selection selects the first visible node.
// - Backspace selects the parent; Ctrl with a moving key scrolls and keeps the selection;
//   PageDown and PageUp stop at the last or first fully visible row first.
// - Typed characters select by prefix (see TypeAhead).
// - Expanding a node by hand scrolls its new rows into view, never the node out of the top.
// It works on the view's rows by model index throughout: Qt finds an item's index by
// searching its siblings, so a walk over items would cost the square of the rows.
// Private to the layer.
#pragma once

#include "vcl/qt/TypeAhead.h"

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QTreeWidget>

class ClassicTreeView : public QTreeWidget {
public:
    explicit ClassicTreeView(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // What lies under a point of the viewport: a row's label, its +/- button, or neither.
    enum class Spot { Label, Button, Elsewhere };
    Spot spotAt(const QPoint& pos, QModelIndex& row) const;
    void pressLeftAt(const QPoint& pos, bool secondOfDoubleClick);

    // Makes row the current and selected node, scrolled into sight.
    void choose(const QModelIndex& row);
    void selectFirstVisibleIfNoneSelected();
    void toggle(const QModelIndex& row);
    void bringNewRowsIntoView(const QModelIndex& row);
    void pageTo(bool down);
    void scrollWith(QAbstractSlider::SliderAction action);
    // The first and last rows the viewport shows whole, or none.
    QModelIndex firstWholeRow() const;
    QModelIndex lastWholeRow() const;
    QModelIndex rowAtHeight(int y) const;
    // The row below, or the first row after the last.
    QModelIndex rowBelowAround(const QModelIndex& row) const;
    QModelIndex lastShownRowBeneath(const QModelIndex& row) const;

    TypeAhead typeAhead_;
    // The label a left button went down on, while it is held, when it was selected before.
    QPersistentModelIndex pressedOnSelected_;
    // Runs from a click on the selected label until its edit starts.
    QBasicTimer editTimer_;
    QPersistentModelIndex editAfterTimer_;
    // Set while a key of the user's runs, to tell its expansions from the program's.
    bool keyRunning_ = false;
    bool expandedByKey_ = false;
    // Set when the focus came with a mouse press still to arrive: the press decides.
    bool focusedByPress_ = false;
};
