// The look of the classic desktop controls on top of Qt's Fusion style: a 13-pixel check box
// indicator, and a tree view's dotted branch lines with boxed expand buttons, its selection
// highlighting the label alone. Lines and borders are drawn in the palette's grey text, as the
// classic controls draw them in the system's, and stand out from what lies behind them under
// any palette, dark ones included.
#pragma once

#include <QCommonStyle>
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

private:
    // Fusion draws no branch lines; Qt's common style draws the classic ones.
    QCommonStyle lines_;
};
