// Draws the rows of a tree control.
#include "vcl/qt/TreePainter.h"

#include "vcl/TTreeNode.h"
#include "vcl/WorkCount.h"
#include "vcl/qt/DevicePixels.h"
#include "vcl/qt/LabelMetrics.h"
#include "vcl/qt/RowLayout.h"
#include "vcl/qt/SchemeGrey.h"
#include "vcl/qt/TreeControl.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int indent = TreeControl::indentation;

// A row's depth and width, as the control keeps them.
int depthOf(const TTreeNode& node) {
    return int(RowLayout::row(node).depth);
}
int widthOf(const TTreeNode& node) {
    return int(RowLayout::row(node).width);
}

// A dotted frame one device pixel wide, as the classic control marks the focused label.
void drawFocusMark(QPainter& painter, const QRect& box, const QColor& color) {
    DevicePixels(painter).frame(box, QBrush(color, Qt::Dense4Pattern));
}

} // namespace

void TreePainter::paint(const QRect& area) {
    const int rowHeight = control_.rowHeight();
    const int top = control_.topRow();
    const int firstRow = top + std::max(area.top(), 0) / rowHeight;
    const int lastRow = top + std::max(area.bottom(), 0) / rowHeight;
    const TTreeNode* node = control_.shownRow(firstRow);
    if (!node)
        return;
    origin_ = -control_.horizontalScrollBar()->value();
    lineColour_ = schemeGreyOver(control_.palette(), QPalette::Base);
    dots_ = QBrush(lineColour_, Qt::Dense4Pattern);
    firstLevel_ = std::max(area.left() - origin_, 0) / indent;
    lastLevel_ = std::max(area.right() - origin_, 0) / indent;
    linesGoOn_.assign(std::size_t(lastLevel_) - std::size_t(firstLevel_) + 1, false);
    // The first row's ancestors, as far up as a line of theirs shows; every later row shares
    // its ancestors with the row before but for its own level.
    for (const TTreeNode* a = node->Parent(); a && depthOf(*a) >= firstLevel_; a = a->Parent()) {
        if (depthOf(*a) <= lastLevel_)
            linesGoOn_[std::size_t(depthOf(*a) - firstLevel_)] = a->getNextSibling();
    }
    for (int row = firstRow; node && row <= lastRow; ++row, node = RowLayout::below(*node)) {
        const int depth = depthOf(*node);
        if (depth >= firstLevel_ && depth <= lastLevel_)
            linesGoOn_[std::size_t(depth - firstLevel_)] = node->getNextSibling();
        const int y = (row - top) * rowHeight;
        paintBranches(*node, y);
        // A label that begins right of the area draws nothing in it.
        const int left = indent * (depth + 1);
        if (origin_ + left <= area.right())
            paintLabel(*node, QRect(origin_ + left, y, control_.columnWidth() - left, rowHeight));
    }
}

// Each column of indentation holds its part of the lines: the node's own column, nearest the
// label, its line and its button; an ancestor's, the line that runs on down past the row when
// the ancestor has siblings still to come. Nothing runs up from the first top-level node.
void TreePainter::paintBranches(const TTreeNode& node, int y) {
    const int depth = depthOf(node);
    const DevicePixels pixels(painter_);
    for (int level = std::min(depth, lastLevel_); level >= firstLevel_; --level) {
        const QRect column(origin_ + level * indent, y, indent, control_.rowHeight());
        const bool goesOn = linesGoOn_[std::size_t(level - firstLevel_)];
        if (level == depth) {
            const bool joined = node.Parent() || node.getPrevSibling();
            paintBranch(pixels, column,
                        {true, joined, goesOn, node.HasChildren(), node.Expanded()});
        } else {
            paintBranch(pixels, column, {false, goesOn, goesOn, false, false});
        }
    }
}

// As the classic control draws them, in device pixels: a square box about the column's centre,
// nine pixels at a scale of 1 and an odd number at any, its sign one pixel wide in the pen the
// painter has; dotted lines from the box's edges to the column's.
void TreePainter::paintBranch(const DevicePixels& pixels, const QRect& column,
                              const Branch& branch) {
    WorkCount::step();
    const int columnLeft = pixels.atX(column.left());
    const int columnRight = pixels.atX(column.left() + column.width()) - 1;
    const int columnTop = pixels.atY(column.top());
    const int columnBottom = pixels.atY(column.top() + column.height()) - 1;
    const int middleX = (columnLeft + columnRight + 1) / 2;
    const int middleY = (columnTop + columnBottom + 1) / 2;
    int half = 0;
    if (branch.children) {
        const int box = (int(9 * pixels.ratio()) - 1) | 1;
        half = box / 2;
        const int arm = half - std::max(2, qRound(2 * pixels.ratio()));
        const QBrush sign = painter_.pen().color();
        pixels.fillRow(middleY, middleX - arm, middleX + arm, sign);
        if (!branch.open)
            pixels.fillColumn(middleX, middleY - arm, middleY + arm, sign);
        const QBrush edge(lineColour_);
        pixels.fillRow(middleY - half, middleX - half, middleX + half, edge);
        pixels.fillRow(middleY + half, middleX - half, middleX + half, edge);
        pixels.fillColumn(middleX - half, middleY - half + 1, middleY + half - 1, edge);
        pixels.fillColumn(middleX + half, middleY - half + 1, middleY + half - 1, edge);
    }
    const int rightOfBox = branch.children ? middleX + half + 1 : middleX;
    if (branch.item)
        pixels.fillRow(middleY, rightOfBox, columnRight, dots_);
    if (branch.goesOn)
        pixels.fillColumn(middleX, middleY + (branch.children ? half + 1 : 0), columnBottom, dots_);
    if (branch.joinedAbove)
        pixels.fillColumn(middleX, columnTop, middleY - (branch.children ? half + 1 : 1), dots_);
}

void TreePainter::paintLabel(const TTreeNode& node, const QRect& cell) {
    const QString text = LabelMetrics::oneLine(LabelMetrics::shownPart(node.Text()));
    const int labelWidth = widthOf(node) - indent * (depthOf(node) + 1);
    const QRect box(cell.left(), cell.top(), labelWidth, cell.height());
    // The selection shows only while the control has the focus, as the classic control's does.
    const bool focused = control_.hasFocus();
    const bool highlighted = focused && control_.selected() == &node;
    const QPalette& palette = control_.palette();

    painter_.save();
    if (highlighted)
        painter_.fillRect(box, palette.brush(QPalette::Active, QPalette::Highlight));
    painter_.setFont(control_.font());
    const QColor ink =
        palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text);
    painter_.setPen(ink);
    painter_.drawText(box.adjusted(LabelMetrics::textMargin, 0, -LabelMetrics::textMargin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    // As the buttons' and the check box's, the focus mark waits for the keyboard's first use in
    // the window.
    const bool cues = control_.window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (focused && cues && control_.current() == &node)
        drawFocusMark(painter_, box, ink);
    painter_.restore();
}
