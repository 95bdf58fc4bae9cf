// Slots cut side by side from large blocks.
#include "vcl/SlotPool.h"

#include <algorithm>
#include <cassert>
#include <new>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Memcheck, like the sanitizer, sees a slot given back as freed only when it was an allocation
// of its own; inside a block it would stay readable.
bool underValgrind() noexcept {
#ifdef RUNNING_ON_VALGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

bool slotsSeparated = sanitized || underValgrind();
bool anyBlock = false;

// Room for the link to the previous block, keeping every slot aligned.
constexpr std::size_t blockHeader = alignof(std::max_align_t);

} // namespace

void SlotPool::separate() noexcept {
    assert(!anyBlock && "SlotPool::separate: slots were taken from blocks already");
    slotsSeparated = true;
}

bool SlotPool::separated() noexcept {
    return slotsSeparated;
}

void* SlotPool::take() {
    if (slotsSeparated)
        return ::operator new(slotSize_);
    void* slot = nullptr;
    if (free_) {
        slot = free_;
        free_ = free_->next;
    } else {
        if (unused_ == end_)
            newBlock();
        slot = unused_;
        unused_ += slotSize_;
    }
    ++slotsTaken_;
    return slot;
}

void SlotPool::giveBack(void* slot) noexcept {
    if (!slot)
        return;
    if (slotsSeparated) {
        ::operator delete(slot);
        return;
    }
    if (--slotsTaken_ == 0) {
        releaseBlocks();
        return;
    }
    free_ = new (slot) FreeSlot{free_};
}

void SlotPool::newBlock() {
    const std::size_t slots = std::max<std::size_t>(1, (blockBytes - blockHeader) / slotSize_);
    void* block = ::operator new(blockHeader + slots * slotSize_);
    anyBlock = true;
    ::new (block) void*(blocks_);
    blocks_ = block;
    unused_ = static_cast<char*>(block) + blockHeader;
    end_ = unused_ + slots * slotSize_;
}

void SlotPool::releaseBlocks() noexcept {
    while (blocks_) {
        void* previous = *static_cast<void**>(blocks_);
        ::operator delete(blocks_);
        blocks_ = previous;
    }
    free_ = nullptr;
    unused_ = end_ = nullptr;
}
