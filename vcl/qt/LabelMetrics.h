// How a tree view's labels are measured and shown, as the classic control shows them: on one
// line, never cut short by the view, in a box with a margin either side of the text.
//
// A label of any length costs what can show: a row shows at most a label's first shownUnits
// UTF-16 units, far more than any screen is wide, and only those are measured and drawn. The
// label itself, the records and the in-place editor keep the whole text.
#pragma once

#include "vcl/String.h"

#include <QString>

class QFontMetrics;

namespace LabelMetrics {

// Between the label's box and its text, on either side.
constexpr int textMargin = 2;
constexpr qsizetype shownUnits = 4096;

// Every row is as high as the classic control makes it: the text height plus 3, at least 16
// pixels, rounded down to an even number.
int rowHeight(const QFontMetrics& metrics);
// The part of a label a row shows, never a surrogate pair cut in two; it shares the label's
// units, copying none.
QString shownPart(const String& label);
QStringView shownPart(const QString& label);
// The shown part of a label as it is drawn: every line break shows as a space.
QString oneLine(QStringView shown);
// The width of a label's box: its shown part on one line and a margin either side.
int boxWidth(const QFontMetrics& metrics, QStringView shown);
// The same for a shown part already on one line.
int lineBoxWidth(const QFontMetrics& metrics, const QString& line);

} // namespace LabelMetrics
