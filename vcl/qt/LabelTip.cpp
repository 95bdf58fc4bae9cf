// The tip a tree view shows over a label that runs past its edge.
#include "vcl/qt/LabelTip.h"

#include "vcl/qt/LabelMetrics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QToolTip>

#include <algorithm>

LabelTip::LabelTip(QWidget* view, QWidget* beneath)
    : QLabel(view, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), beneath_(beneath) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The frame takes one pixel, the margin one more: the text then sits where the label's does.
    setMargin(1);
    setIndent(0);
    setFont(view->font());
    setPalette(QToolTip::palette());
    setFocusPolicy(Qt::NoFocus);
}

void LabelTip::showAt(const QPoint& globalTopLeft, const QString& text, const QPoint& pointer) {
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = this->screen();
    const QRect room = screen->availableGeometry();
    const QPoint at(std::clamp(globalTopLeft.x(), room.left(), room.right()), globalTopLeft.y());
    // The shown part of the label, and of that what fits between the tip's place and the
    // screen's right edge, elided where cut.
    const QString line = LabelMetrics::oneLine(LabelMetrics::shownPart(text));
    const int frame = 2 * (margin() + lineWidth());
    setText(fontMetrics().elidedText(line, Qt::ElideRight,
                                     std::max(room.right() + 1 - at.x() - frame, 0)));
    // adjustSize would hold a window to two thirds of the screen's width.
    resize(sizeHint());
    move(at);
    show();
    raise();
}

// The tip lies over the label it completes, and the pointer's presses, moves, wheel turns and
// leaving are the view's, as they would be without it: a click on the tip selects the node.
// Window systems do not all let a window's input pass through it.
bool LabelTip::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF global = mouse->globalPosition();
        QMouseEvent passed(passedType(*mouse), beneath_->mapFromGlobal(global), global,
                           mouse->button(), mouse->buttons(), mouse->modifiers());
        passed.setTimestamp(mouse->timestamp());
        QApplication::sendEvent(beneath_, &passed);
        return true;
    }
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF global = wheel->globalPosition();
        QWheelEvent passed(beneath_->mapFromGlobal(global), global, wheel->pixelDelta(),
                           wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                           wheel->phase(), wheel->inverted());
        QApplication::sendEvent(beneath_, &passed);
        return true;
    }
    case QEvent::Leave: {
        QEvent passed(QEvent::Leave);
        QApplication::sendEvent(beneath_, &passed);
        return QLabel::event(event);
    }
    default:
        return QLabel::event(event);
    }
}

// Qt makes no double-click of two presses on a tip window: the tip tells them apart itself, as
// Qt does for other windows, by the time and the distance between them.
QEvent::Type LabelTip::passedType(const QMouseEvent& mouse) {
    if (mouse.type() != QEvent::MouseButtonPress)
        return mouse.type();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF moved = mouse.globalPosition() - lastPress_.at;
    const bool second =
        lastPress_.button == mouse.button() &&
        mouse.timestamp() - lastPress_.timestamp < quint64(hints->mouseDoubleClickInterval()) &&
        qMax(qAbs(moved.x()), qAbs(moved.y())) <= hints->mouseDoubleClickDistance();
    // A third press starts anew.
    lastPress_ =
        second ? Press{} : Press{mouse.button(), mouse.timestamp(), mouse.globalPosition()};
    return second ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
}
