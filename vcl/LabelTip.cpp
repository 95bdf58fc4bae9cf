// The tip a tree view shows over a label that runs past its edge.
#include "vcl/LabelTip.h"

#include "vcl/LabelDelegate.h"

#include <QToolTip>

LabelTip::LabelTip(QWidget* view) : QLabel(view, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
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
    setText(LabelDelegate::oneLine(text));
    // adjustSize would hold a window to two thirds of the screen's width.
    resize(sizeHint());
    move(globalTopLeft);
    show();
    raise();
}
