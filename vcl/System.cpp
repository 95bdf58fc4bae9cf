// The layer's basic vocabulary.
#include "vcl/System.h"

String IntToStr(int value) {
    const std::string digits = std::to_string(value);
    return String(digits.begin(), digits.end());
}
