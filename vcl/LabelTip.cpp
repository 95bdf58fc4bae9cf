// The tip a tree view shows over a label that runs past its edge.
#include "vcl/LabelTip.h"

#include "vcl/LabelDelegate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

// The window system passes the pointer through to the view beneath: the view is not left when
// the tip appears under the pointer, and a click on the tip lands on the node.
LabelTip::LabelTip(QWidget* view)
    : QLabel(view, Qt::ToolTip | Qt::BypassGraphicsProxyWidget | Qt::WindowTransparentForInput) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The frame takes one pixel, the margin one more: the text then sits where the label's does.
    setMargin(1);
    setIndent(0);
    setFont(view->font());
    setPalette(QToolTip::palette());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LabelTip::showAt(const QPoint& globalTopLeft, const QString& text) {
    // The shown part of the label, and of that what fits between the label's place and the
    // screen's right edge; a label cut short ends in an ellipsis.
    QString line = LabelDelegate::oneLine(text);
    if (line.size() < text.size())
        line += u'\u2026';
    const QScreen* screen = QGuiApplication::screenAt(globalTopLeft);
    const int frame = 2 * (margin() + lineWidth());
    const int room = screen ? screen->availableGeometry().right() + 1 - globalTopLeft.x() - frame
                            : fontMetrics().horizontalAdvance(line);
    setText(fontMetrics().elidedText(line, Qt::ElideRight, std::max(room, 0)));
    // adjustSize would hold a window to two thirds of the screen's width.
    resize(sizeHint());
    move(globalTopLeft);
    show();
    raise();
}
