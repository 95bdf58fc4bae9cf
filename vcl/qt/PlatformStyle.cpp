// The look of the classic desktop controls on top of Qt's Fusion style.
#include "vcl/qt/PlatformStyle.h"

#include "vcl/qt/SchemeGrey.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int checkBoxIndicator = 13;
constexpr int checkBoxSpacing = 4;

void drawBorder(const QStyleOption* option, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(schemeGreyOver(option->palette, QPalette::Window));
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
