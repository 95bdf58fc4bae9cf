// Asks the kernel to back a large block with huge pages.
#include "vcl/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void preferHugePages(void* start, std::size_t bytes) noexcept {
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    if (bytes < 2 * hugePage)
        return;
    // Only whole huge pages inside the block; the advice is a hint, and its failure harmless.
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t begin = (at + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (at + bytes) & ~(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
