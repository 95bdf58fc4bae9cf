// The Qt view behind a tree view, made to behave as the classic control: it keeps the
// selection in sight and in place, fits its width to its widest row so that no label is cut,
// and shows a label that runs past its edge whole in a tip. Private to the layer.
#pragma once

#include "vcl/qt/AccessibleItems.h"
#include "vcl/qt/ClassicTreeView.h"
#include "vcl/qt/LabelTip.h"
#include "vcl/qt/RowWidths.h"

#include <vector>

class NodeItem;

// The node collection (TTreeNodes) tells the view what it changes through the calls below,
// each with the items concerned; the view keeps what it needs of each row in the row's item
// and never reads, walks or changes a node.
class TreeWidget : public ClassicTreeView {
public:
    explicit TreeWidget(QWidget* parent);

    // The item the view shows highlighted, or none.
    QTreeWidgetItem* selectedItem() const;
    // Makes item the current one, and the selected one when select is set, without scrolling
    // to it; none clears the selection.
    void makeCurrent(QTreeWidgetItem* item, bool select);
    // Scrolls item's row into sight, unless it is in sight already: Qt's own scrolling climbs
    // every ancestor however the row lies.
    void ensureVisible(QTreeWidgetItem& item);

    // Before an item is made: the width its row will have under parent (none at top level),
    // or -1 when it will not show; then room for a row at depth with that width, which may
    // fail and changes nothing then. Once the item is in the view: rowCreated.
    int rowWidthUnder(const NodeItem* parent, const QString& label) const;
    void makeRoomForRow(int depth, int width);
    void rowCreated(NodeItem& item, int width);
    // Before a subtree is deleted, every item of it, in any order; then rowsDeleted.
    void rowDeleting(NodeItem& item);
    void rowsDeleted();
    // Changes an item's flags alone: its row stays as wide, and nothing is counted again.
    void setFlagsOf(QTreeWidgetItem& item, Qt::ItemFlags flags);
    // Throws std::bad_alloc, once, when a row shown since the last call could not be counted
    // for want of memory: the layer's own code calls it once Qt has returned, so that the
    // command running reports the failure.
    void reportLostRows();

    // Tells Qt's model that an item's label has changed, as Qt's own item would tell it: an
    // item here keeps its label itself (NodeItem.h).
    void labelSet(QTreeWidgetItem& item);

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
    void expanded(NodeItem& item);
    void collapsed(NodeItem& item);
    void labelChanged(NodeItem& item);

    // Visits every row beneath item that shows while it is open: its children, and beneath
    // each open one its own children, in pre-order.
    template <class Visit> void eachRowBeneath(NodeItem& item, Visit visit);
    // Counts the row's width among the shown rows' widths, or stops counting it.
    void showRow(NodeItem& item);
    void hideRow(NodeItem& item) noexcept;
    // Emits the model's signal that item's cell changed, in the given roles (all when none).
    void tellModel(QTreeWidgetItem& item, const QList<int>& roles);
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
    // What eachRowBeneath borrows to remember its place on each level: room for one place for
    // each level of the deepest row there has been, made as rows are made, so that a walk
    // allocates nothing.
    std::vector<int> walkRoom_;
    bool changingFlags_ = false;
    bool rowsLost_ = false;
    LabelTip tip_;
    AccessibleItems accessibleItems_;
};
