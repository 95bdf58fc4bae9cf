// The Qt view behind a tree view, made to behave as the classic control: it keeps the
// selection in sight and in place, fits its width to its widest row so that no label is cut,
// and shows a label that runs past its edge whole in a tip. Private to the layer.
#pragma once

#include "vcl/qt/AccessibleItems.h"
#include "vcl/qt/ClassicTreeView.h"
#include "vcl/qt/LabelTip.h"
#include "vcl/qt/RowWidths.h"

class TTreeNode;

class TreeWidget : public ClassicTreeView {
public:
    explicit TreeWidget(QWidget* parent);

    // The node the view shows highlighted, or none.
    TTreeNode* selectedNode() const;
    // Makes node the current node, and the selected one when select is set, without scrolling
    // to it; none clears the selection.
    void makeCurrent(TTreeNode* node, bool select);

    // Scrolls node's row into sight, unless it is in sight already: Qt's own scrolling climbs
    // every ancestor however the row lies.
    void ensureVisible(TTreeNode& node);

    // Keep the widths of the shown rows as TTreeNodes creates and deletes nodes. Before a
    // node is made: the width its row will have under parent, or -1 when it will not show;
    // then counting it, which may fail. Once it is in the view: rowCreated. Before deleting.
    int rowWidthUnder(const TTreeNode* parent, const QString& label) const;
    void countRow(int width);
    void rowCreated(TTreeNode& node, int width);
    void nodeDeleting(TTreeNode& node);
    // Changes an item's flags alone: its row stays as wide, and nothing is counted again.
    void setFlagsOf(QTreeWidgetItem& item, Qt::ItemFlags flags);
    // Throws std::bad_alloc, once, when a row shown since the last call could not be counted
    // for want of memory: the layer's own code calls it once Qt has returned, so that the
    // command running reports the failure.
    void reportLostRows();

    // The rows the view shows, numbered from the top as a screen reader counts them.
    int shownRowCount() const;
    // The item on a row, or none.
    QTreeWidgetItem* shownRow(int row) const;
    // An item's row, or -1 when it does not show.
    int rowOf(QTreeWidgetItem& item) const;
    AccessibleItems& accessibleItems() { return accessibleItems_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void expandedNode(TTreeNode& node);
    void collapsedNode(TTreeNode& node);
    void labelChanged(TTreeNode& node);

    // Counts the rows beneath node that show while it is expanded, or stops counting them.
    void showChildren(TTreeNode& node, int depth);
    void hideChildren(TTreeNode& node);
    void showRow(TTreeNode& node, int depth);
    void hideRow(TTreeNode& node);
    int rowWidth(int depth, const QString& label) const;
    // Makes the column as wide as the widest row, and at least as wide as the view.
    void fitColumn();

    void showTipAt(const QPoint& pos);
    // Tells a screen reader what happened to a row.
    void announce(QAccessible::Event event, const QModelIndex& index);

    // Runs the layer's part of a signal from Qt: a row that could not be counted is reported
    // there, when no command runs that would report it.
    template <class LayerCode> void calledBack(LayerCode layerCode);

    RowWidths widths_;
    bool changingFlags_ = false;
    bool rowsLost_ = false;
    LabelTip tip_;
    AccessibleItems accessibleItems_;
};
