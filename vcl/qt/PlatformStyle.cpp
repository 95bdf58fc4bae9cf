// The look of the classic desktop controls on top of Qt's Fusion style.
#include "vcl/qt/PlatformStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

constexpr int checkBoxIndicator = 13;
constexpr int checkBoxSpacing = 4;
// What lines and borders need to stand out: the contrast of large text and of the parts of a
// control that show its extent, by the accessibility guidelines.
constexpr double legibleContrast = 3.0;

double luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor halfway(const QColor& a, const QColor& b) {
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor((x.red() + y.red()) / 2, (x.green() + y.green()) / 2, (x.blue() + y.blue()) / 2);
}

// The grey of lines and borders over a background role: the palette's grey text where it
// stands out by 3:1 at least, else halfway between the text and the background, else the text
// itself.
QColor greyOver(const QPalette& palette, QPalette::ColorRole background) {
    const QPalette::ColorRole text =
        background == QPalette::Base ? QPalette::Text : QPalette::WindowText;
    const QColor behind = palette.color(QPalette::Active, background);
    const QColor grey = palette.color(QPalette::Disabled, text);
    if (contrast(grey, behind) >= legibleContrast)
        return grey;
    const QColor ink = palette.color(QPalette::Active, text);
    const QColor between = halfway(ink, behind);
    return contrast(between, behind) >= legibleContrast ? between : ink;
}

void drawBorder(const QStyleOption* option, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(greyOver(option->palette, QPalette::Window));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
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
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int PlatformStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    // The selection covers the label alone, and the buttons of a dialog carry no icons.
    if (hint == SH_ItemView_ShowDecorationSelected || hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void PlatformStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorBranch: {
        // The common style draws lines and boxes in the dark shade, which a dark palette
        // makes all but the background.
        QStyleOption lines = *option;
        lines.palette.setColor(QPalette::Dark, greyOver(option->palette, QPalette::Base));
        lines_.drawPrimitive(element, &lines, painter, widget);
        return;
    }
    case PE_Frame:
    case PE_FrameLineEdit:
    case PE_IndicatorCheckBox:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Fusion's outline is the window's colour a little darker, lost under a dark palette;
        // a focused edit box keeps Fusion's highlighted one.
        if (!(option->state & State_HasFocus) || element != PE_FrameLineEdit)
            drawBorder(option, painter);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}
