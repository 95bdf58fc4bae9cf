// The grey the classic controls draw lines and borders in, taken from the colour scheme: the
// scheme's grey text where it stands out from what lies behind by 3:1 at least, the contrast
// the accessibility guidelines ask of what shows a control's extent; else halfway between the
// text and the background, else the text itself. Private to the layer.
#pragma once

#include <QColor>
#include <QPalette>

QColor schemeGreyOver(const QPalette& palette, QPalette::ColorRole background);
