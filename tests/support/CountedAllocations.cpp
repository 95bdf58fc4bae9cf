// Global allocations counted and failed on demand. Every form of new and delete is replaced,
// arrays and nothrow ones too (all but the over-aligned, which pair among themselves): one
// left to the runtime would allocate through the sanitizer's allocator, and the delete here
// would then free what it did not allocate.
#include "CountedAllocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

bool failNext = false;
long liveAllocations = 0;
long long liveBytes = 0;

namespace {

// Each allocation is preceded by the size it asked for, in room that keeps it aligned.
constexpr std::size_t header = alignof(std::max_align_t);

} // namespace

void* operator new(std::size_t size) {
    if (failNext) {
        failNext = false;
        throw std::bad_alloc();
    }
    if (auto* memory = static_cast<char*>(std::malloc(header + (size ? size : 1)))) {
        ++liveAllocations;
        liveBytes += static_cast<long long>(size);
        *reinterpret_cast<std::size_t*>(memory) = size;
        return memory + header;
    }
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept {
    if (!memory)
        return;
    char* const start = static_cast<char*>(memory) - header;
    --liveAllocations;
    liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(start));
    std::free(start);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void operator delete[](void* memory) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}
