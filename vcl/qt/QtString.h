// Conversions between the layer's String and QString; private to the layer.
#pragma once

#include "vcl/HugePages.h"
#include "vcl/System.h"

#include <QString>

#include <algorithm>

// Both directions copy UTF-16 units one for one, so lengths match and unpaired surrogates pass
// unchanged.
inline QString toQString(const String& text) {
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(out.data());
    // Asked before the copy, which is the first to write the uninitialized units.
    preferHugePages(units, text.size() * sizeof(char16_t));
    std::copy_n(text.data(), text.size(), units);
    return out;
}

inline String fromQString(const QString& text) {
    return String(reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size()));
}
