// The layer's basic vocabulary: the text type, the root object, events and exceptions.
#pragma once

#include "vcl/String.h"

#include <functional>
#include <stdexcept>

String IntToStr(int value);

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The layer's own failures; the application's error box shows what() as the message.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
