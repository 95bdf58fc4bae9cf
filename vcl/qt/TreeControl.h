// The tree control behind a tree view: it shows the nodes themselves, one row a node, drawing
// and hit-testing each row as the classic control does. Beside what stays here (where the rows
// lie, which are selected and current, scrolling, and what the node collection tells) its parts
// each keep one concern: TreeInput the keys and the mouse, LabelEditing the in-place editor,
// LabelTips the tips of cut labels, TreePainter the drawing, RowLayout the index of the rows.
//
// The selection never goes out of sight: collapsing a node around it selects the node, and
// deleting it selects the next sibling, else the parent, else the previous sibling.
//
// Every change costs work in proportion to the node's depth, the rows it shows or hides and the
// rows in sight: the rows that show are kept in a RowLayout, painting draws only the rows in
// sight, and a point's row is found by arithmetic. Nothing calls itself once a level. Private to
// the layer.
#pragma once

#include "vcl/TreeNodesView.h"
#include "vcl/qt/AccessibleItems.h"
#include "vcl/qt/LabelEditing.h"
#include "vcl/qt/LabelTips.h"
#include "vcl/qt/LabelWidths.h"
#include "vcl/qt/RowLayout.h"
#include "vcl/qt/TreeInput.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

class TreeControl : public QAbstractScrollArea, public TreeNodesView {
public:
    explicit TreeControl(QWidget* parent);

    // The classic control's indentation of each level.
    static constexpr int indentation = 19;

    // The node the control shows highlighted, and the node that holds the focus frame; either
    // may be none. What the user sees selected is what a command acts on.
    TTreeNode* selected() const { return selected_; }
    TTreeNode* current() const { return current_; }
    // Makes node the current one, and the selected one as well when select is set, without
    // scrolling; none clears the selection and keeps the focus frame.
    void makeCurrent(TTreeNode* node, bool select);
    // Selects a node as the program does: its parents open and it scrolls into sight.
    void select(TTreeNode* node);
    // The user's choice: node becomes current and selected, and scrolls into sight when it is
    // a new current row.
    void choose(TTreeNode* node);
    // Opens a closed node, bringing its new rows into view, or closes an open one.
    void toggle(TTreeNode& node);
    // After a node opened by hand: its new rows scroll into view, never the node out of the top.
    void bringNewRowsIntoView(TTreeNode& node);

    // How a row comes into sight: as little scrolling as shows it, or it at the top.
    enum class Scroll { IntoSight, ToTop };
    // Opens the node's parents and scrolls its row into sight, and the view to its left edge.
    void scrollTo(TTreeNode& node, Scroll how = Scroll::IntoSight);
    // The same, unless the row is in sight already.
    void scrollIntoSight(TTreeNode& node);

    int rowHeight() const { return rowHeight_; }
    // The rows that show, numbered from the top as a screen reader counts them.
    int shownRowCount() const { return rows_.count(); }
    // The node on a row, or none.
    TTreeNode* shownRow(int row) const { return rows_.at(row); }
    // A node's row, or -1 when it does not show.
    int rowOf(const TTreeNode& node) const;
    // Whether every ancestor of the node is open.
    static bool shows(const TTreeNode& node);
    // Where a node's row lies in the viewport: from its indentation to the column's end, as
    // high as a row; an empty rectangle when it does not show.
    QRect rowRect(const TTreeNode& node) const;
    // The box of a node's label: the text and a margin either side.
    QRect labelBox(const TTreeNode& node) const;
    // The node whose row lies under a point of the viewport, or none.
    TTreeNode* nodeAt(const QPoint& pos) const;
    // The width of the rows' column: the widest row, at least the viewport's width.
    int columnWidth() const;
    // The row at the top of the viewport.
    int topRow() const;
    // Brings the scroll bars, the editor and the tip up to date with the rows, when they
    // changed since: what needs where the rows lie calls this first.
    void settle() const;
    // Moves the focus on to the next control of the window's tab order, or the one before.
    void moveFocusOn(bool forward) { focusNextPrevChild(forward); }

    const RowLayout& rowIndex() const { return rows_; }
    AccessibleItems& accessibleItems() { return accessibleItems_; }
    LabelEditing& editing() { return editing_; }
    LabelTips& tips() { return tips_; }

    int rowWidth(int depth, const String& label) override;
    void nodeAdded(TTreeNode& node) noexcept override;
    void nodeRemoving(TTreeNode& node) noexcept override;
    void nodesRemoved() noexcept override;
    void labelChanged(TTreeNode& node, int width) noexcept override;
    void expand(TTreeNode& node, bool recurse) noexcept override;
    void collapse(TTreeNode& node, bool recurse) noexcept override;
    void clear() noexcept override;
    void suspendDrawing(bool suspended) noexcept override;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void openAncestors(TTreeNode& node);
    // Puts the rows of node's open subtree beneath its row, which shows.
    void showRowsBeneath(TTreeNode& node);
    // Takes the rows beneath node's row out, as many as show.
    void hideRowsBeneath(TTreeNode& node);
    // The number of rows node and its shown subtree take, node's own included.
    int rowsOf(const TTreeNode& node) const;
    // After rows showed, hid, or changed width: the scroll bars, the editor, and a repaint.
    void rowsChanged();
    void updateScrollBars();
    // Measures every label again, for a new font.
    void measureAgain();
    // Before a subtree goes, or every node: the parts let go of what they hold of it.
    void forgetSubtree(const TTreeNode& top);

    // Tells a screen reader what happened to a row.
    void announce(QAccessible::Event event, const TTreeNode* node);
    void announceRows(bool shown, int first, int count);
    void announceOpenOrClosed(const TTreeNode& node) noexcept;

    RowLayout rows_;
    LabelWidths labelWidths_;
    int rowHeight_;
    mutable bool geometryStale_ = false;
    QBasicTimer geometryTimer_;
    TTreeNode* selected_ = nullptr;
    TTreeNode* current_ = nullptr;
    // Chosen while a node that holds the selection goes, and selected once it has gone.
    TTreeNode* successor_ = nullptr;
    bool successorSelects_ = false;

    // Declared last, so that they go first, while the control is whole.
    AccessibleItems accessibleItems_;
    LabelTips tips_;
    LabelEditing editing_;
    TreeInput input_;
};
