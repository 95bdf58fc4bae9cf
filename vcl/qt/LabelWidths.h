// The widths of the labels a tree view measured last, by their text. Measuring shapes the
// text; a subtree moved again and again, whose nodes are made anew with the same labels each
// time, or rows of like labels, are measured once and found after
// (bench/ablations/label-widths.patch).
// A width holds for one font only: the view forgets them all when its font changes.
#pragma once

#include <QHashFunctions>
#include <QString>

#include <unordered_map>

class QFontMetrics;

class LabelWidths {
public:
    // The width of a label's box: line, the label's text as drawn (its shown part on one line),
    // in metrics' font, which is the font of every width remembered, and a margin either side.
    // A width there is no memory to remember is measured again next time.
    int boxWidth(const QFontMetrics& metrics, const QString& line);
    void forget();

    // The lately remembered widths hold at most unitsHeld UTF-16 units of text, each width
    // counted with entryUnits more for its place; the ones before them as many again.
    static constexpr qsizetype unitsHeld = 1 << 17;
    static constexpr qsizetype entryUnits = 32;

private:
    void remember(const QString& line, int width) noexcept;

    struct Hash {
        std::size_t operator()(const QString& text) const noexcept { return qHash(text); }
    };
    // Storage whose insertion throws std::bad_alloc with nothing changed, where Qt's own hash
    // would fail inside a function of its that may not throw.
    using Widths = std::unordered_map<QString, int, Hash>;
    // When recent_ is full it becomes older_, so that the labels measured or found last are
    // always at hand, and a label found in older_ is remembered again as recent.
    Widths recent_;
    Widths older_;
    qsizetype recentUnits_ = 0;
};
