// The look of the classic desktop controls on top of Qt's Fusion style.
#include "vcl/PlatformStyle.h"

#include <QStyleFactory>

namespace {

constexpr int checkBoxIndicator = 13;
constexpr int checkBoxSpacing = 4;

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
    if (element == PE_IndicatorBranch)
        lines_.drawPrimitive(element, option, painter, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}
