// Asks the kernel to back a large block with huge pages.
#include "vcl/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void preferHugePages(void* start, std::size_t bytes) noexcept {
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    if (bytes < 2 * hugePage)
        return;
    // Only whole huge pages inside the block; the advice is a hint, and its failure harmless.
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % hugePage;
    const std::size_t skipped = misalignment == 0 ? 0 : hugePage - misalignment;
    const std::size_t length = (bytes - skipped) / hugePage * hugePage;
    madvise(static_cast<char*>(start) + skipped, length, MADV_HUGEPAGE);
}
