// Colour schemes to draw the window under, and how far two colours stand apart.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cmath>

// The schemes a table of looks runs through, by name: "default", "dark", and "dark, lost grey"
// (a dark scheme whose own grey text all but vanishes into its background).
inline QPalette paletteNamed(const QString& name) {
    if (name == u"default")
        return QApplication::palette();
    QPalette dark(QColor(0x35, 0x35, 0x35));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(group, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    const QColor grey = name == u"dark" ? QColor(0x90, 0x90, 0x90) : QColor(0x40, 0x40, 0x40);
    dark.setColor(QPalette::Disabled, QPalette::Text, grey);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    return dark;
}

// Sets a scheme on the application for as long as it lives.
class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette& palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(before_); }
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;

private:
    QPalette before_;
};

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), by the
// relative luminance of the accessibility guidelines.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        double sum = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        const float channels[] = {c.redF(), c.greenF(), c.blueF()};
        for (int i = 0; i < 3; ++i) {
            const double v = channels[i];
            sum += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a.toRgb());
    const double lb = luminance(b.toRgb());
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
