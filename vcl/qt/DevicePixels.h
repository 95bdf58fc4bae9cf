// Painting in device pixels: lines one device pixel wide, dotted one on, one off, at any scale,
// where the painter's own scaling makes a logical pixel 1.25 or 2 of them, and so dots of two
// pixels or lines of two weights. Private to the layer.
#pragma once

#include <QBrush>
#include <QPainter>
#include <QRect>

// While it lives, the painter draws in device pixels, the brush patterns laid from the device's
// own top left pixel. The painter's scale is the screen's alone: nothing else scales a view.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter)
        : painter_(painter), ratio_(painter.deviceTransform().m11()) {
        painter_.save();
        painter_.setWorldTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_), true);
        painter_.setBrushOrigin(0, 0);
    }
    ~DevicePixels() { painter_.restore(); }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // The device pixel where a logical coordinate begins.
    int at(int logical) const { return qRound(logical * ratio_); }
    double ratio() const { return ratio_; }
    // Rows and columns of device pixels, from first to last inclusive.
    void fillRow(int y, int first, int last, const QBrush& brush) const {
        if (last >= first)
            painter_.fillRect(QRect(first, y, last - first + 1, 1), brush);
    }
    void fillColumn(int x, int first, int last, const QBrush& brush) const {
        if (last >= first)
            painter_.fillRect(QRect(x, first, 1, last - first + 1), brush);
    }
    // A frame one device pixel wide just inside a logical rectangle, each pixel filled once.
    void frame(const QRect& logical, const QBrush& brush) const {
        const int left = at(logical.left());
        const int right = at(logical.left() + logical.width()) - 1;
        const int top = at(logical.top());
        const int bottom = at(logical.top() + logical.height()) - 1;
        fillRow(top, left, right, brush);
        fillRow(bottom, left, right, brush);
        fillColumn(left, top + 1, bottom - 1, brush);
        fillColumn(right, top + 1, bottom - 1, brush);
    }

private:
    QPainter& painter_;
    const double ratio_;
};
