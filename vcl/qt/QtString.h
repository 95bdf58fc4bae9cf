// Conversions between the layer's String and QString; private to the layer.
#pragma once

#include "vcl/System.h"

#include <QString>

inline QString toQString(const String& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

inline String fromQString(const QString& text) {
    return String(reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size()));
}
