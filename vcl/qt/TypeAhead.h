// What the keys typed into a tree view ask for, as the classic control reads them: the typed
// characters form a prefix while each comes less than twice the double-click interval after
// the one before; the same character typed again and again asks for the next label that
// starts with it, so that repeating a letter cycles through those labels. Letters compare as
// the user's language compares them: under a Turkish locale, i matches İ and not I.
#pragma once

#include <QElapsedTimer>
#include <QLocale>
#include <QString>

class TypeAhead {
public:
    struct Search {
        // What a label must start with, in the language's lower case.
        QString prefix;
        // Whether the search starts after the current row; otherwise the current row is kept
        // while it still matches.
        bool fromNextRow;
        // Whether a label starts with the prefix, letters in either case.
        bool matches(QStringView label) const;
    };

    // Adds the text of one key, typed now.
    Search typed(const QString& text);

private:
    QString lower(QStringView text) const { return QLocale().toLower(text.toString()); }

    QString typed_;
    // The text of the prefix's first key, and whether every key since was the same.
    QString firstKey_;
    bool oneKeyRepeated_ = false;
    QElapsedTimer sinceLastKey_;
};
