// The layer's basic vocabulary.
#include "vcl/System.h"

#include <string>

// Widens the ASCII characters of std::to_string to UTF-16; the longest, -2147483648, takes eleven
// units.
String IntToStr(int value) {
    const std::string digits = std::to_string(value);
    char16_t units[16];
    for (std::size_t i = 0; i < digits.size(); ++i)
        units[i] = char16_t(digits[i]);
    return String(units, digits.size());
}
