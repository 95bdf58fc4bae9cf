// Calls into Qt that change a view.
#include "vcl/qt/QtCall.h"

#include "vcl/TApplication.h"

#include <cstdio>
#include <cstdlib>

// Falls back to standard error when Application is null or its call returns false, in three pieces
// so that no joined string needs memory.
void stopInsideQt(const char* call) noexcept {
    if (Application && Application->TellTheWindowMustClose())
        std::_Exit(EXIT_FAILURE);
    std::fputs("treelist: out of memory inside Qt while ", stderr);
    std::fputs(call, stderr);
    std::fputs("; stopping before the tree view can part from the entries\n", stderr);
    std::_Exit(EXIT_FAILURE);
}
