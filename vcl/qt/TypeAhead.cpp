// What the keys typed into a tree view ask for.
#include "vcl/qt/TypeAhead.h"

#include <QGuiApplication>
#include <QStyleHints>

TypeAhead::Search TypeAhead::typed(const QString& text) {
    const qint64 keptFor = 2 * qint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() >= keptFor || typed_.isEmpty()) {
        typed_ = text;
        firstKey_ = text;
        oneKeyRepeated_ = true;
    } else {
        typed_ += text;
        oneKeyRepeated_ = oneKeyRepeated_ && text.compare(firstKey_, Qt::CaseInsensitive) == 0;
    }
    sinceLastKey_.start();
    if (oneKeyRepeated_)
        return {firstKey_, true};
    return {typed_, false};
}
