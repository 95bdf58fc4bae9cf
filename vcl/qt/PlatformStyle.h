// The look of the classic desktop controls on top of Qt's Fusion style, drawn from the scheme's
// colours so that every border, mark and thumb stands out from what lies behind it by 3:1 at
// least under any scheme, dark ones included (SchemeGrey.h), in lines one device pixel wide at
// any scale: square edit boxes and buttons with borders of one weight, a 13-pixel check box with
// a tick, 17-pixel scroll bars with arrow buttons, and the keyboard's focus as a dotted
// rectangle. The tree control draws its own rows.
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
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};
