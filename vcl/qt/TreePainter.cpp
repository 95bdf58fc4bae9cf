// Draws the rows of a tree control.
#include "vcl/qt/TreePainter.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/LabelMetrics.h"
#include "vcl/qt/RowLayout.h"
#include "vcl/qt/SchemeGrey.h"
#include "vcl/qt/TreeControl.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int indent = TreeControl::indentation;

// A dotted frame one pixel wide, as the classic control marks the focused label.
void drawFocusMark(QPainter& painter, const QRect& box, const QColor& color) {
    const QBrush dots(color, Qt::Dense4Pattern);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), dots);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), dots);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), dots);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), dots);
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
    for (const TTreeNode* a = node->Parent(); a && int(a->Row().depth) >= firstLevel_;
         a = a->Parent()) {
        if (int(a->Row().depth) <= lastLevel_)
            linesGoOn_[std::size_t(int(a->Row().depth) - firstLevel_)] = a->getNextSibling();
    }
    for (int row = firstRow; node && row <= lastRow; ++row, node = RowLayout::below(*node)) {
        const int depth = int(node->Row().depth);
        if (depth >= firstLevel_ && depth <= lastLevel_)
            linesGoOn_[std::size_t(depth - firstLevel_)] = node->getNextSibling();
        const int y = (row - top) * rowHeight;
        paintBranches(*node, y);
        const int left = indent * (depth + 1);
        paintLabel(*node, QRect(origin_ + left, y, control_.columnWidth() - left, rowHeight));
    }
}

// Each column of indentation holds its part of the lines: the node's own column, nearest the
// label, its line and its button; an ancestor's, the line that runs on down past the row when
// the ancestor has siblings still to come.
void TreePainter::paintBranches(const TTreeNode& node, int y) {
    const int depth = int(node.Row().depth);
    for (int level = std::min(depth, lastLevel_); level >= firstLevel_; --level) {
        const QRect column(origin_ + level * indent, y, indent, control_.rowHeight());
        const bool goesOn = linesGoOn_[std::size_t(level - firstLevel_)];
        if (level == depth)
            paintBranch(column, true, goesOn, node.HasChildren(), node.Expanded());
        else
            paintBranch(column, false, goesOn, false, false);
    }
}

// As the classic control draws them: a box of 9 pixels about the column's centre, the sign in
// the pen the painter has, and dotted lines from the box's edges to the column's.
void TreePainter::paintBranch(const QRect& column, bool item, bool goesOn, bool children,
                              bool open) {
    constexpr int box = 9;
    const int middleX = column.x() + column.width() / 2;
    const int middleY = column.y() + column.height() / 2;
    int left = middleX;
    int top = middleY;
    int right = middleX;
    int bottom = middleY;
    if (children) {
        left -= box / 2;
        top -= box / 2;
        right += box / 2;
        bottom += box / 2;
        painter_.drawLine(left + 2, top + 4, left + 6, top + 4);
        if (!open)
            painter_.drawLine(left + 4, top + 2, left + 4, top + 6);
        const QPen sign = painter_.pen();
        painter_.setPen(lineColour_);
        painter_.drawRect(left, top, box - 1, box - 1);
        painter_.setPen(sign);
    }
    if (item)
        painter_.fillRect(right, middleY, column.right() - right + 1, 1, dots_);
    if (goesOn)
        painter_.fillRect(middleX, bottom, 1, column.bottom() - bottom + 1, dots_);
    if (item || goesOn)
        painter_.fillRect(middleX, column.y(), 1, top - column.y(), dots_);
}

void TreePainter::paintLabel(const TTreeNode& node, const QRect& cell) {
    const QString text = LabelMetrics::oneLine(LabelMetrics::shownPart(node.Text()));
    const int labelWidth = int(node.Row().width) - indent * (int(node.Row().depth) + 1);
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
    if (focused && control_.current() == &node)
        drawFocusMark(painter_, box, ink);
    painter_.restore();
}
