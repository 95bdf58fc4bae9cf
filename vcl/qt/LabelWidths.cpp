// The widths of the labels a tree view measured last, by their text.
#include "vcl/qt/LabelWidths.h"

#include "vcl/qt/LabelMetrics.h"

#include <QFontMetrics>

#include <utility>

int LabelWidths::boxWidth(const QFontMetrics& metrics, QString line) {
    if (const auto found = recent_.constFind(line); found != recent_.cend())
        return *found;
    const auto older = older_.constFind(line);
    const int width = older != older_.cend()
                          ? *older
                          : metrics.horizontalAdvance(line) + 2 * LabelMetrics::textMargin;
    remember(std::move(line), width);
    return width;
}

void LabelWidths::forget() {
    recent_.clear();
    older_.clear();
    recentUnits_ = 0;
}

void LabelWidths::remember(QString line, int width) {
    const qsizetype units = line.size() + entryUnits;
    if (recentUnits_ + units > unitsHeld) {
        older_.swap(recent_);
        recent_.clear();
        recentUnits_ = 0;
    }
    recent_.insert(std::move(line), width);
    recentUnits_ += units;
}
