// The tree control answers the user's events as the window runs a command: whatever its own
// code throws is reported in the application's error box and never reaches Qt, whose frames do
// not unwind; its calls into Qt go through qtCall (QtCall.h). Private to the layer.
#pragma once

#include "vcl/TApplication.h"

template <class Answer> void asCommand(Answer answer) {
    Application->Dispatch([&](TObject*) { answer(); }, nullptr);
}
