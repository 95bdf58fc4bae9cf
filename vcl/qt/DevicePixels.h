// Painting in device pixels: lines one device pixel wide, dotted one on, one off, at any scale,
// where the painter's own scaling makes a logical pixel 1.25 or 2 of them, and so dots of two
// pixels or lines of two weights. Private to the layer.
#pragma once

#include <QBrush>
#include <QPainter>
#include <QRect>

#include <cmath>

// While it lives, the painter draws in whole device pixels of the screen, the brush patterns
// laid from the device's own top left pixel. A widget inside a window at a fractional scale
// begins part way into a device pixel; each logical coordinate is rounded to the device pixel
// where it begins on the screen, as the window system rounds the widget's own edges, so that a
// frame just inside a widget's rectangle lies inside what the widget may paint, whole.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter) : painter_(painter) {
        const QTransform device = painter.deviceTransform();
        ratio_ = device.m11();
        originX_ = device.dx();
        originY_ = device.dy();
        painter_.save();
        painter_.setWorldTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_), true);
        // From here on, device pixel (0, 0) is the whole one where the logical origin lies.
        painter_.translate(std::round(originX_) - originX_, std::round(originY_) - originY_);
        painter_.setBrushOrigin(0, 0);
    }
    ~DevicePixels() { painter_.restore(); }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // The device pixel where a logical coordinate begins, across and down.
    int atX(int logical) const { return snapped(originX_, logical); }
    int atY(int logical) const { return snapped(originY_, logical); }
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
        const int left = atX(logical.left());
        const int right = atX(logical.left() + logical.width()) - 1;
        const int top = atY(logical.top());
        const int bottom = atY(logical.top() + logical.height()) - 1;
        fillRow(top, left, right, brush);
        fillRow(bottom, left, right, brush);
        fillColumn(left, top + 1, bottom - 1, brush);
        fillColumn(right, top + 1, bottom - 1, brush);
    }

private:
    int snapped(double origin, int logical) const {
        return int(std::lround(origin + logical * ratio_) - std::lround(origin));
    }

    QPainter& painter_;
    double ratio_ = 1;
    // Where the logical origin lies on the device, in device pixels, perhaps part way in one.
    double originX_ = 0;
    double originY_ = 0;
};
