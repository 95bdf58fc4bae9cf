// The grey of lines and borders, taken from the colour scheme.
#include "vcl/qt/SchemeGrey.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double legibleContrast = 3.0;

double luminance(const QColor& colour) {
    // Undoes the sRGB curve for a channel of 0 to 1: a straight line near black, a power above it.
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, equal colours
    // give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool standsOut(const QColor& a, const QColor& b) {
    return contrastRatio(a, b) >= legibleContrast;
}

QColor halfway(const QColor& a, const QColor& b) {
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    // Whole-number division rounds down, so 0 and 255 give 127; alpha is not carried over, and the
    // result is opaque.
    return QColor((x.red() + y.red()) / 2, (x.green() + y.green()) / 2, (x.blue() + y.blue()) / 2);
}

QColor schemeGreyAgainst(const QPalette& palette, const QColor& behind, QPalette::ColorRole text) {
    const QColor grey = palette.color(QPalette::Disabled, text);
    if (standsOut(grey, behind))
        return grey;
    const QColor ink = palette.color(QPalette::Active, text);
    // Black text on white gives 127 a channel, a contrast of about 4.0, so the softer grey is kept
    // over the ink.
    const QColor between = halfway(ink, behind);
    return standsOut(between, behind) ? between : ink;
}

QColor schemeGreyOver(const QPalette& palette, QPalette::ColorRole background) {
    const QPalette::ColorRole text =
        background == QPalette::Base ? QPalette::Text : QPalette::WindowText;
    return schemeGreyAgainst(palette, palette.color(QPalette::Active, background), text);
}

QColor inkAgainst(const QPalette& palette, const QColor& behind) {
    QColor best = palette.color(QPalette::Active, QPalette::ButtonText);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Window,
                                           QPalette::Base, QPalette::Button}) {
        const QColor candidate = palette.color(QPalette::Active, role);
        // Only a strictly greater contrast replaces the best so far, so on a tie the earlier role
        // stays, ButtonText first.
        if (contrastRatio(candidate, behind) > contrastRatio(best, behind))
            best = candidate;
    }
    return best;
}
