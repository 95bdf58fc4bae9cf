// The look of the classic desktop controls on top of Qt's Fusion style.
#include "vcl/qt/PlatformStyle.h"

#include "vcl/qt/DevicePixels.h"
#include "vcl/qt/SchemeGrey.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int checkBoxIndicator = 13;
constexpr int checkBoxSpacing = 4;
// The classic scroll bar's width at 96 dpi; Qt scales it with the screen.
constexpr int scrollBarExtent = 17;

// A rectangle's outline, one device pixel wide, just inside it.
void drawOutline(QPainter& painter, const QRect& rect, const QColor& colour) {
    DevicePixels(painter).frame(rect, QBrush(colour));
}

// The border of a control on the window: in the scheme's grey, standing out from the window.
void drawBorder(const QStyleOption& option, QPainter& painter) {
    drawOutline(painter, option.rect, schemeGreyOver(option.palette, QPalette::Window));
}

// A dotted rectangle one device pixel wide, one pixel on, one off, as the classic controls mark
// the keyboard's focus.
void drawFocusRect(const QStyleOption& option, QPainter& painter) {
    const QColor behind = option.palette.color(QPalette::Window);
    DevicePixels(painter).frame(option.rect,
                                QBrush(inkAgainst(option.palette, behind), Qt::Dense4Pattern));
}

// A button's face and outline; the outline stands out from the face and from what lies around.
void drawButton(const QStyleOption& option, QPainter& painter, const QColor& around) {
    const QColor face = option.palette.color(QPalette::Button);
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    painter.fillRect(option.rect,
                     pressed ? halfway(face, option.palette.color(QPalette::Mid)) : face);
    const QColor line = schemeGreyAgainst(option.palette, around, QPalette::ButtonText);
    drawOutline(painter, option.rect,
                standsOut(line, face) ? line : inkAgainst(option.palette, face));
}

// The tick of a checked box, in the ink that stands out most from the box.
void drawTick(const QStyleOption& option, QPainter& painter, const QColor& box) {
    const QRectF r = option.rect;
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.5);
    tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.68);
    tick.lineTo(r.left() + r.width() * 0.76, r.top() + r.height() * 0.3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(inkAgainst(option.palette, box), r.width() / 6.0, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(tick);
    painter.restore();
}

// A scroll bar's arrow: a filled triangle in the ink that stands out most from the button.
void drawArrow(const QStyleOption& option, QPainter& painter, Qt::ArrowType direction,
               const QColor& button) {
    const QRectF r = option.rect;
    const double size = std::min(r.width(), r.height()) / 4.0;
    const QPointF c = r.center();
    QPolygonF triangle;
    switch (direction) {
    case Qt::UpArrow:
        triangle << QPointF(c.x() - size, c.y() + size / 2)
                 << QPointF(c.x() + size, c.y() + size / 2) << QPointF(c.x(), c.y() - size / 2);
        break;
    case Qt::DownArrow:
        triangle << QPointF(c.x() - size, c.y() - size / 2)
                 << QPointF(c.x() + size, c.y() - size / 2) << QPointF(c.x(), c.y() + size / 2);
        break;
    case Qt::LeftArrow:
        triangle << QPointF(c.x() + size / 2, c.y() - size)
                 << QPointF(c.x() + size / 2, c.y() + size) << QPointF(c.x() - size / 2, c.y());
        break;
    default:
        triangle << QPointF(c.x() - size / 2, c.y() - size)
                 << QPointF(c.x() - size / 2, c.y() + size) << QPointF(c.x() + size / 2, c.y());
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inkAgainst(option.palette, button));
    painter.drawPolygon(triangle);
    painter.restore();
}

// The error box's sign, as the classic platform draws it: a white cross on a red disc, drawn
// here at each size a box asks for, rather than looked up in the desktop's icon theme at
// start-up, where the box that tells of a failure is made.
QIcon stopSign() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal edge = size / 32.0;
        painter.setPen(QPen(QColor(0x80, 0, 0), edge));
        painter.setBrush(QColor(0xe0, 0x10, 0x10));
        painter.drawEllipse(QRectF(edge / 2, edge / 2, size - edge, size - edge));
        painter.setPen(QPen(Qt::white, 3 * edge, Qt::SolidLine, Qt::FlatCap));
        const qreal near = size * 0.32;
        const qreal far = size - near;
        painter.drawLine(QPointF(near, near), QPointF(far, far));
        painter.drawLine(QPointF(far, near), QPointF(near, far));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

PlatformStyle::PlatformStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int PlatformStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return checkBoxIndicator;
    case PM_CheckBoxLabelSpacing:
        return checkBoxSpacing;
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int PlatformStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    // The selection covers the label alone, and the buttons of a dialog carry no icons.
    if (hint == SH_ItemView_ShowDecorationSelected || hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    // Scroll bars keep their arrow buttons and go where they are clicked a page at a time.
    if (hint == SH_ScrollBar_Transient)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void PlatformStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_Frame:
    case PE_PanelLineEdit:
        // The tree's frame as an edit box's: square, one crisp line round the base, the same
        // with the focus or without.
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        drawBorder(*option, *painter);
        return;
    case PE_FrameLineEdit:
        drawBorder(*option, *painter);
        return;
    case PE_IndicatorCheckBox: {
        const QColor box = option->palette.color(QPalette::Base);
        painter->fillRect(option->rect, box);
        drawBorder(*option, *painter);
        if (option->state & (State_On | State_NoChange))
            drawTick(*option, *painter, box);
        return;
    }
    case PE_PanelButtonCommand:
        drawButton(*option, *painter, option->palette.color(QPalette::Window));
        return;
    case PE_FrameFocusRect:
        // As everywhere else, only once the keyboard has moved the focus.
        if (option->state & State_KeyboardFocusChange)
            drawFocusRect(*option, *painter);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

// A button with the keyboard's focus shows it as a dotted rectangle inside its outline, a check
// box as one round its caption.
void PlatformStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    const SubElement focusRect = element == CE_PushButton ? SE_PushButtonFocusRect
                                 : element == CE_CheckBox ? SE_CheckBoxFocusRect
                                                          : SE_CustomBase;
    if (focusRect == SE_CustomBase || !(option->state & State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(focusRect, option, widget);
    drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

// The classic scroll bar: a track of the scheme's light face, arrow buttons at its ends and a
// thumb, each a button outlined against the track.
void PlatformStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette& palette = bar->palette;
    const QColor track = halfway(palette.color(QPalette::Button), palette.color(QPalette::Light));
    painter->fillRect(bar->rect, track);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const struct {
        SubControl part;
        Qt::ArrowType arrow;
    } parts[] = {
        {SC_ScrollBarSubLine, horizontal ? Qt::LeftArrow : Qt::UpArrow},
        {SC_ScrollBarAddLine, horizontal ? Qt::RightArrow : Qt::DownArrow},
        {SC_ScrollBarSlider, Qt::NoArrow},
    };
    for (const auto& [part, arrow] : parts) {
        QStyleOption button(*bar);
        button.rect = subControlRect(CC_ScrollBar, bar, part, widget);
        if (!button.rect.isValid() || (part == SC_ScrollBarSlider && bar->minimum == bar->maximum))
            continue;
        button.state &= ~(State_Sunken | State_On);
        if ((bar->activeSubControls & part) && (bar->state & State_Sunken))
            button.state |= State_Sunken;
        drawButton(button, *painter, track);
        if (arrow != Qt::NoArrow)
            drawArrow(button, *painter, arrow, palette.color(QPalette::Button));
    }
}

QIcon PlatformStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (icon == SP_MessageBoxCritical)
        return stopSign();
    return QProxyStyle::standardIcon(icon, option, widget);
}
