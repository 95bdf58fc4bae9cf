// Storage for many objects of one size: slots cut one after another from large blocks, so
// that objects made one after another lie side by side, and a walk from one to the next reads
// memory in order instead of jumping across the heap between other allocations. Each object
// still takes a slot of its own and gives it back on its own; a slot given back is the next
// one taken. The blocks go back to the heap when the last slot does. This keeps a walk's
// records, nodes and texts together, away from the other allocations of the program and Qt
// (bench/ablations/pools.patch).
//
// Under AddressSanitizer or valgrind, and once separate() is called, every slot is an
// allocation of its own instead, so that the checker watches each one and a test can fail
// each one.
#pragma once

#include <cstddef>

class SlotPool {
public:
    // The size of a block: large enough that the heap gives it memory of its own instead of
    // a place among its small allocations.
    static constexpr std::size_t blockBytes = std::size_t{1024} * 1024;

    explicit constexpr SlotPool(std::size_t objectSize) noexcept
        : slotSize_(roundedUp(objectSize)) {}
    ~SlotPool() { releaseBlocks(); }
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // Throws std::bad_alloc when the slot needs a new block and none can be had; the pool is
    // then as it was.
    void* take();
    void giveBack(void* slot) noexcept;

    // From now on every slot of every pool is an allocation of its own; called before any
    // slot is taken.
    static void separate() noexcept;
    // Whether every slot is an allocation of its own: under AddressSanitizer or valgrind, or
    // once separate() was called.
    static bool separated() noexcept;

    // What is wrong with the pools that hold blocks, or none: a block whose slots run past what
    // the heap gave it, or a slot given back that lies in no block at a slot's place. Walks
    // every block and every slot given back, for the tests to run after every change.
    static const char* violation() noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr std::size_t roundedUp(std::size_t size) {
        const std::size_t unit = alignof(std::max_align_t);
        return (size + unit - 1) / unit * unit;
    }
    void newBlock();
    void releaseBlocks() noexcept;

    std::size_t slotSize_;
    std::size_t slotsTaken_ = 0;
    FreeSlot* free_ = nullptr;
    // The part of the newest block no slot has come from yet.
    char* unused_ = nullptr;
    char* end_ = nullptr;
    // The newest block; each block begins with its header.
    void* blocks_ = nullptr;
    // The pools that hold blocks, linked while they do, for violation() to walk.
    SlotPool* nextWithBlocks_ = nullptr;
    SlotPool* previousWithBlocks_ = nullptr;
};

// The one pool for objects of type T.
template <class T> SlotPool& slotsOf() {
    static SlotPool pool(sizeof(T));
    return pool;
}
