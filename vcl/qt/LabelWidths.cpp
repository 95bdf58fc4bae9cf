// The widths of the labels a tree view measured last, by their text.
#include "vcl/qt/LabelWidths.h"

#include "vcl/qt/LabelMetrics.h"

#include <QFontMetrics>

// A width found only in the older table or newly measured passes through remember, so a label
// still in use outlives the next swap.
int LabelWidths::boxWidth(const QFontMetrics& metrics, const QString& line) {
    if (const auto found = recent_.constFind(line); found != recent_.cend())
        return *found;
    const auto older = older_.constFind(line);
    const int width = older != older_.cend() ? *older : LabelMetrics::lineBoxWidth(metrics, line);
    remember(line, width);
    return width;
}

void LabelWidths::forget() {
    recent_.clear();
    older_.clear();
    recentUnits_ = 0;
}

void LabelWidths::remember(const QString& line, int width) {
    const qsizetype units = line.size() + entryUnits;
    // With 10-unit labels, each counting 42, 3120 fit; the next swaps the tables and drops the
    // older widths.
    if (recentUnits_ + units > unitsHeld) {
        older_.swap(recent_);
        recent_.clear();
        recentUnits_ = 0;
    }
    recent_.insert(line, width);
    recentUnits_ += units;
}
