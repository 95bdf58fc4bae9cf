// Calls into Qt that change a view, made so that a failure inside one cannot reach the
// program's state.
//
// Qt's widget code does not unwind: an exception thrown deep inside it, such as an
// allocation failing while a widget lays itself out or repaints, leaves it half changed, and
// the window would then show what no longer matches the entries, or crash on it later. So the layer
// makes every such call through qtCall: should one fail, the process ends there, before the broken
// view can be used: the window hides, a box made at start-up says it must close, and when even that
// box cannot be shown, standard error says so. A failure in the program's own code (a record, a
// text, a node's memory) still unwinds, and the command reports it and leaves everything as it was.
#pragma once

#include "vcl/qt/AllocationOrigin.h"

// Ends the process, saying so; runs no destructor over the broken view.
[[noreturn]] void stopInsideQt(const char* call) noexcept;

template <class Call> decltype(auto) qtCall(const char* what, Call&& call) noexcept {
    AllocationOrigin::InsideQt insideQt;
    try {
        return call();
    } catch (...) {
        stopInsideQt(what);
    }
}
