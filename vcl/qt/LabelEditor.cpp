// The in-place editor of a tree view's label.
#include "vcl/qt/LabelEditor.h"

#include "vcl/qt/LabelMetrics.h"

#include <QPainter>

#include <algorithm>
#include <limits>

LabelEditor::LabelEditor(QWidget* parent) : EditControl(parent) {
    // Qt's limit of 32,767 characters would cut a longer label short.
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    setTextMargins(1, 0, 1, 0);
    connect(this, &QLineEdit::textChanged, this, &LabelEditor::fitText);
}

void LabelEditor::placeOver(const QRect& labelBox) {
    labelWidth_ = labelBox.width();
    move(labelBox.topLeft());
    resize(width(), labelBox.height());
    fitText();
}

// The editor stays where it is, which the view scrolls it to with the label beneath.
void LabelEditor::fitText() {
    // Room for the text, its margins, the frame and the caret.
    const int needed = LabelMetrics::boxWidth(fontMetrics(), LabelMetrics::shownPart(text())) + 4;
    const int room = parentWidget() ? parentWidget()->width() - x() : needed;
    resize(std::max({labelWidth_, std::min(needed, room), 8}), height());
}

void LabelEditor::paintEvent(QPaintEvent* event) {
    EditControl::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
