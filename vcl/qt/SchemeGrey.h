// The colours the classic controls draw lines, borders and marks in, taken from the colour
// scheme so that each stands out from what lies behind it by 3:1 at least, the contrast the
// accessibility guidelines ask of what shows a control's extent or state. Private to the layer.
#pragma once

#include <QColor>
#include <QPalette>

// The grey of lines and borders over a colour: the scheme's grey text (its disabled text) where
// it stands out from the colour by 3:1 at least; else halfway between the text and the colour,
// else the text itself.
QColor schemeGreyAgainst(const QPalette& palette, const QColor& behind, QPalette::ColorRole text);
// The same over one of the scheme's backgrounds, with the text drawn on it.
QColor schemeGreyOver(const QPalette& palette, QPalette::ColorRole background);
// Of the scheme's text and background colours, the one that stands out most from a colour: what
// marks a state (a tick, an arrow, a focus mark) is drawn in it.
QColor inkAgainst(const QPalette& palette, const QColor& behind);
// The contrast of two colours, 1 to 21, and whether it is 3:1 at least.
double contrastRatio(const QColor& a, const QColor& b);
bool standsOut(const QColor& a, const QColor& b);
// Halfway between two colours.
QColor halfway(const QColor& a, const QColor& b);
