// The look of the classic desktop controls on top of Qt's Fusion style: a 13-pixel check box
// indicator, and borders in the scheme's grey (SchemeGrey.h), as the classic controls draw
// them in the system's, standing out from what lies behind them under any palette, dark ones
// included. The tree control draws its own rows.
#pragma once

#include <QProxyStyle>

class PlatformStyle : public QProxyStyle {
public:
    PlatformStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
