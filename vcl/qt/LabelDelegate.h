// Draws a tree view's labels as the classic control does: never cut short by the view, with
// the selection and the focus mark on the label alone; and edits a label in place.
//
// A label of any length costs what can show: a row shows at most a label's first
// shownUnits UTF-16 units, far more than any screen is wide, and only those are measured
// and drawn. The label itself, the records and the in-place editor keep the whole text.
#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

class LabelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row is as high as the classic control makes it: the text height plus 3, at least
    // 16 pixels, rounded down to an even number.
    static int rowHeight(const QFontMetrics& metrics);
    static constexpr qsizetype shownUnits = 4096;
    // The part of a label a row shows, never a surrogate pair cut in two.
    static QStringView shownPart(const QString& text);
    // The width of a label's box: its shown part on one line and a margin either side.
    static int labelWidth(const QFontMetrics& metrics, const QString& text);
    // The shown part of a label as it is drawn: every line break shows as a space.
    static QString oneLine(const QString& text);
    // The label's box inside its cell.
    static QRect labelRect(const QRect& cell, const QFontMetrics& metrics, const QString& text);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
