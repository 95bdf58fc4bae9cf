// Draws and edits a tree view's labels as the classic control does.
#include "vcl/qt/LabelDelegate.h"

#include "vcl/qt/LabelEditor.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

// Between the label's box and its text, on either side.
constexpr int textMargin = 2;

// A dotted frame one pixel wide, as the classic control marks the focused label.
void drawFocusMark(QPainter& painter, const QRect& box, const QColor& color) {
    // The pattern is laid from the painter's brush origin, not from each rectangle, so the dots of
    // the four sides fall on one grid and agree where the sides meet at the corners.
    const QBrush dots(color, Qt::Dense4Pattern);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), dots);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), dots);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), dots);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), dots);
}

} // namespace

int LabelDelegate::rowHeight(const QFontMetrics& metrics) {
    // Clearing the lowest bit rounds down to even: a text height of 16 gives 19, then 18; a height
    // of 10 gives 13, raised to 16.
    return std::max(16, metrics.height() + 3) & ~1;
}

QStringView LabelDelegate::shownPart(const QString& text) {
    if (text.size() <= shownUnits)
        return text;
    // If the last unit that fits is the first half of a pair, it is dropped too, leaving 4095
    // units. The view returned points into text, which must outlive it.
    const qsizetype end = text[shownUnits - 1].isHighSurrogate() ? shownUnits - 1 : shownUnits;
    return QStringView(text).first(end);
}

QString LabelDelegate::oneLine(const QString& text) {
    QString line = shownPart(text).toString();
    for (QChar& c : line) {
        // Each character is replaced by one space, so the length stays the same and a carriage
        // return with a line feed shows as two spaces. Tabs are replaced as well.
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

int LabelDelegate::labelWidth(const QFontMetrics& metrics, const QString& text) {
    return metrics.horizontalAdvance(oneLine(text)) + 2 * textMargin;
}

QRect LabelDelegate::labelRect(const QRect& cell, const QFontMetrics& metrics,
                               const QString& text) {
    // Takes the cell's place and height but not its width, so a long label's box can reach past
    // its cell. ClassicTreeView::spotAt uses the same box, so clicks match what is drawn.
    return QRect(cell.left(), cell.top(), labelWidth(metrics, text), cell.height());
}

QSize LabelDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {labelWidth(option.fontMetrics, index.data().toString()), rowHeight(option.fontMetrics)};
}

void LabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // Already shortened and on one line; labelRect puts it through oneLine again, which changes
    // nothing, so the box equals the one measured from the raw label.
    const QString text = oneLine(index.data().toString());
    const QRect box = labelRect(option.rect, option.fontMetrics, text);
    // The selection shows only while the view has the focus, as the classic control's does.
    const bool focused = option.widget && option.widget->hasFocus();
    const bool highlighted = focused && (option.state & QStyle::State_Selected);
    const QPalette& palette = option.palette;

    painter->save();
    if (highlighted)
        painter->fillRect(box, palette.brush(QPalette::Active, QPalette::Highlight));
    painter->setFont(option.font);
    painter->setPen(
        palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(box.adjusted(textMargin, 0, -textMargin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    // Tested apart from the selection, as the current row need not be selected; the mark then
    // takes the plain text colour.
    if (focused && (option.state & QStyle::State_HasFocus))
        drawFocusMark(*painter, box,
                      palette.color(QPalette::Active,
                                    highlighted ? QPalette::HighlightedText : QPalette::Text));
    painter->restore();
}

QWidget* LabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    return new LabelEditor(parent);
}

void LabelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cast holds because createEditor makes nothing but a LabelEditor.
    auto* line = static_cast<LabelEditor*>(editor);
    // The whole label, not its shown part: what the editor holds when it closes becomes the label,
    // so a shortened text would cut it.
    line->setText(index.data().toString());
    line->selectAll();
}

void LabelDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // Placed over the label's box rather than the whole cell; the editor takes its least width
    // from that box.
    static_cast<LabelEditor*>(editor)->placeOver(
        labelRect(option.rect, option.fontMetrics, index.data().toString()));
}
