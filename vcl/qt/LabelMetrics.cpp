// How a tree view's labels are measured and shown.
#include "vcl/qt/LabelMetrics.h"

#include <QFontMetrics>

#include <algorithm>

namespace LabelMetrics {

// The lowest bit is cleared last: a text height of 14 gives 17, then 16; a height of 20 gives 23,
// then 22.
int rowHeight(const QFontMetrics& metrics) {
    return std::max(16, metrics.height() + 3) & ~1;
}

namespace {

qsizetype shownLength(const char16_t* units, std::size_t size) {
    if (size <= std::size_t(shownUnits))
        return qsizetype(size);
    // Reached only with more than 4096 units, so the index is in range. A high surrogate there has
    // its other half beyond the cut and is left out.
    return QChar::isHighSurrogate(units[shownUnits - 1]) ? shownUnits - 1 : shownUnits;
}

} // namespace

QString shownPart(const String& label) {
    const char16_t* units = label.data();
    // The string only points at the label's units, so the label must stay alive and unchanged
    // while it is used.
    return QString::fromRawData(reinterpret_cast<const QChar*>(units),
                                shownLength(units, label.size()));
}

QStringView shownPart(const QString& label) {
    const auto* units = reinterpret_cast<const char16_t*>(label.constData());
    return QStringView(label).first(shownLength(units, std::size_t(label.size())));
}

QString oneLine(QStringView shown) {
    // A copy, so the replacements below never touch the label's own units.
    QString line = shown.toString();
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

int boxWidth(const QFontMetrics& metrics, QStringView shown) {
    return lineBoxWidth(metrics, oneLine(shown));
}

int lineBoxWidth(const QFontMetrics& metrics, const QString& line) {
    return metrics.horizontalAdvance(line) + 2 * textMargin;
}

} // namespace LabelMetrics
