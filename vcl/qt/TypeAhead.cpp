// What the keys typed into a tree view ask for.
#include "vcl/qt/TypeAhead.h"

#include <QGuiApplication>
#include <QStyleHints>

TypeAhead::Search TypeAhead::typed(const QString& text) {
    const qint64 keptFor = 2 * qint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const QString key = lower(text);
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() >= keptFor || typed_.isEmpty()) {
        typed_ = key;
        firstKey_ = key;
        oneKeyRepeated_ = true;
    } else {
        typed_ += key;
        oneKeyRepeated_ = oneKeyRepeated_ && key == firstKey_;
    }
    sinceLastKey_.start();
    if (oneKeyRepeated_)
        return {firstKey_, true};
    return {typed_, false};
}

// Only the label's first units are put in lower case, one more than the prefix has, so that a
// letter whose case depends on the one after it comes out as in the whole label.
bool TypeAhead::Search::matches(QStringView label) const {
    const QString start =
        QLocale().toLower(label.first(std::min(label.size(), prefix.size() + 1)).toString());
    return start.startsWith(prefix);
}
