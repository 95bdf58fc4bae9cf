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

// Settled once at start-up and changed only by separate(). take() and giveBack() must see the same
// value for a slot, since it decides whether the slot goes back to the heap or to the free list.
bool slotsSeparated = sanitized || underValgrind();
// Stays true after the blocks are released: it records that a block was ever made.
bool anyBlock = false;

// What begins each block: the link to the one before, and how many bytes the heap was asked
// for. Its room keeps every slot aligned.
struct BlockHeader {
    void* previous;
    std::size_t bytes;
};
constexpr std::size_t blockHeader = alignof(std::max_align_t);
static_assert(sizeof(BlockHeader) <= blockHeader);

BlockHeader& headerOf(void* block) {
    return *static_cast<BlockHeader*>(block);
}

// Head of the doubly linked list of pools that own at least one block; violation() walks it.
SlotPool* poolsWithBlocks = nullptr;

} // namespace

// Must run before the first block is made: afterwards giveBack() would hand the heap a pointer
// into the middle of a block.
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
    // Returned slots are reused first, the latest one first; only then is a fresh slot cut from
    // the newest block.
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
    // With the last slot back, every block goes at once, so this slot is not put on the free list:
    // its memory goes too.
    if (--slotsTaken_ == 0) {
        releaseBlocks();
        return;
    }
    // The link is written into the slot's own bytes, so the free list needs no memory.
    free_ = new (slot) FreeSlot{free_};
}

void SlotPool::newBlock() {
    // With a 16-byte header, 4096-byte blocks and 100-byte slots, 4080 / 100 gives 40 slots and a
    // request of 4016 bytes. A slot too big for a block still gets a block to itself.
    const std::size_t slots = std::max<std::size_t>(1, (blockBytes - blockHeader) / slotSize_);
    const std::size_t bytes = blockHeader + slots * slotSize_;
    // May throw; nothing in the pool has changed yet.
    void* block = ::operator new(bytes);
    anyBlock = true;
    if (!blocks_) {
        nextWithBlocks_ = poolsWithBlocks;
        previousWithBlocks_ = nullptr;
        if (poolsWithBlocks)
            poolsWithBlocks->previousWithBlocks_ = this;
        poolsWithBlocks = this;
    }
    unused_ = static_cast<char*>(block) + blockHeader;
    end_ = unused_ + slots * slotSize_;
    ::new (block) BlockHeader{blocks_, bytes};
    blocks_ = block;
}

void SlotPool::releaseBlocks() noexcept {
    // A pool without blocks is not in the list, and unlinking it would overwrite the head.
    if (!blocks_)
        return;
    while (blocks_) {
        // Read before the block holding it is freed.
        void* previous = headerOf(blocks_).previous;
        ::operator delete(blocks_);
        blocks_ = previous;
    }
    free_ = nullptr;
    unused_ = end_ = nullptr;
    (previousWithBlocks_ ? previousWithBlocks_->nextWithBlocks_ : poolsWithBlocks) =
        nextWithBlocks_;
    if (nextWithBlocks_)
        nextWithBlocks_->previousWithBlocks_ = previousWithBlocks_;
    nextWithBlocks_ = previousWithBlocks_ = nullptr;
}

const char* SlotPool::violation() noexcept {
    const auto endOf = [](void* block) {
        return static_cast<char*>(block) + headerOf(block).bytes;
    };
    for (const SlotPool* pool = poolsWithBlocks; pool; pool = pool->nextWithBlocks_) {
        if (!pool->blocks_ || pool->unused_ > pool->end_ || pool->end_ > endOf(pool->blocks_))
            return "a block's slots run past what the heap gave it";
        for (const FreeSlot* slot = pool->free_; slot; slot = slot->next) {
            const auto* at = reinterpret_cast<const char*>(slot);
            bool inABlock = false;
            for (void* block = pool->blocks_; block && !inABlock;
                 block = headerOf(block).previous) {
                const char* first = static_cast<char*>(block) + blockHeader;
                // With 48-byte slots, offset 96 is a slot's place and offset 100 is not.
                inABlock = at >= first && at + pool->slotSize_ <= endOf(block) &&
                           std::size_t(at - first) % pool->slotSize_ == 0;
            }
            if (!inABlock)
                return "a slot given back lies in no block at a slot's place";
        }
    }
    return nullptr;
}
