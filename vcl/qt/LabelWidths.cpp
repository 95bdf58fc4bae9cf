// The widths of the labels a tree view measured last, by their text.
#include "vcl/qt/LabelWidths.h"

#include "vcl/qt/LabelMetrics.h"

#include <QFontMetrics>

#include <new>

int LabelWidths::boxWidth(const QFontMetrics& metrics, const QString& line) {
    if (const auto found = recent_.find(line); found != recent_.end())
        return found->second;
    const auto older = older_.find(line);
    const int width =
        older != older_.end() ? older->second : LabelMetrics::lineBoxWidth(metrics, line);
    remember(line, width);
    return width;
}

void LabelWidths::forget() {
    recent_.clear();
    older_.clear();
    recentUnits_ = 0;
}

void LabelWidths::remember(const QString& line, int width) noexcept {
    const qsizetype units = line.size() + entryUnits;
    if (recentUnits_ + units > unitsHeld) {
        older_.swap(recent_);
        recent_.clear();
        recentUnits_ = 0;
    }
    try {
        recent_.emplace(line, width);
    } catch (const std::bad_alloc&) {
        // Not remembered: measured again when next asked for.
        return;
    }
    recentUnits_ += units;
}
