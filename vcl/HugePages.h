// Asks the kernel to back a large block with huge pages, where it allows that on request: the
// kernel then gives a fresh block a few large pages instead of thousands of small ones, each a
// fault of its own. Smaller blocks are left alone; they mostly reuse memory the heap already
// holds.
#pragma once

#include <cstddef>

void preferHugePages(void* start, std::size_t bytes) noexcept;
