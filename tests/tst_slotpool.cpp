// The slot pool behind records and nodes: slots side by side, a slot given back taken next,
// every slot aligned and apart from the others, the blocks back to the heap with the last
// slot, a block that cannot be had leaving the pool as it was, and under valgrind every slot
// freed memory once given back.
#include "CountedAllocations.h"
#include "vcl/SlotPool.h"

#include <gtest/gtest.h>
#include <valgrind/valgrind.h>

#include <cstdint>
#include <new>
#include <set>
#include <vector>

namespace {

struct Object {
    char bytes[200];
};

// Enough objects to fill a few blocks.
const int severalBlocks = int(3 * SlotPool::blockBytes / sizeof(Object));

} // namespace

TEST(SlotPool, objectsMadeOneAfterAnotherLieSideBySide) {
    if (SlotPool::separated())
        GTEST_SKIP() << "under AddressSanitizer every slot is an allocation of its own";
    SlotPool pool(sizeof(Object));
    auto* first = static_cast<char*>(pool.take());
    auto* second = static_cast<char*>(pool.take());
    auto* third = static_cast<char*>(pool.take());
    EXPECT_EQ(second - first, 208); // 200 bytes rounded up to the alignment of any object
    EXPECT_EQ(third - second, 208);
    for (void* slot : {first, second, third})
        pool.giveBack(slot);
}

TEST(SlotPool, aSlotGivenBackIsTheNextTaken) {
    if (SlotPool::separated())
        GTEST_SKIP() << "under AddressSanitizer every slot is an allocation of its own";
    SlotPool pool(sizeof(Object));
    void* first = pool.take();
    void* second = pool.take();
    pool.giveBack(first);
    EXPECT_EQ(pool.take(), first);
    pool.giveBack(second);
    pool.giveBack(first);
    EXPECT_EQ(pool.take(), first);
    EXPECT_EQ(pool.take(), second);
}

// Across many blocks: every slot aligned, none overlapping another, each one writable whole.
TEST(SlotPool, slotsAreAlignedAndApart) {
    SlotPool pool(sizeof(Object));
    std::vector<Object*> objects;
    std::set<std::uintptr_t> starts;
    for (int i = 0; i < severalBlocks; ++i) {
        auto* object = new (pool.take()) Object{};
        object->bytes[0] = char(i);
        object->bytes[199] = char(i);
        objects.push_back(object);
        const auto start = reinterpret_cast<std::uintptr_t>(object);
        EXPECT_EQ(start % alignof(std::max_align_t), 0U);
        starts.insert(start);
    }
    std::uintptr_t previous = 0;
    for (const std::uintptr_t start : starts) {
        EXPECT_TRUE(previous == 0 || start - previous >= sizeof(Object));
        previous = start;
    }
    // Every block's slots within what the heap gave it, the pool's own check agreeing, with
    // blocks full, and with every other slot given back.
    EXPECT_EQ(SlotPool::violation(), nullptr);
    for (int i = 0; i < severalBlocks; i += 2)
        pool.giveBack(objects[std::size_t(i)]);
    EXPECT_EQ(SlotPool::violation(), nullptr);
    for (int i = 1; i < severalBlocks; i += 2) {
        EXPECT_EQ(objects[std::size_t(i)]->bytes[0], char(i));
        EXPECT_EQ(objects[std::size_t(i)]->bytes[199], char(i));
        pool.giveBack(objects[std::size_t(i)]);
    }
}

// Once every slot is given back the blocks go; slots taken after that come from new ones.
TEST(SlotPool, theBlocksGoWithTheLastSlot) {
    SlotPool pool(sizeof(Object));
    std::vector<void*> slots;
    slots.reserve(std::size_t(severalBlocks));
    const long before = liveAllocations;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < severalBlocks; ++i)
            slots.push_back(pool.take());
        EXPECT_GT(liveAllocations - before, 1);
        for (void* slot : slots)
            pool.giveBack(slot);
        slots.clear();
        EXPECT_EQ(liveAllocations, before);
    }
}

TEST(SlotPool, aBlockThatCannotBeHadLeavesThePoolAsItWas) {
    SlotPool pool(sizeof(Object));
    failNext = true;
    EXPECT_THROW(pool.take(), std::bad_alloc);
    void* slot = pool.take();
    EXPECT_NE(slot, nullptr);
    pool.giveBack(slot);
}

// Under memcheck a slot given back is freed memory at once, as any allocation would be: a
// read of it is an error memcheck reports, where inside a block it would go unseen.
TEST(SlotPool, memcheckSeesASlotGivenBack) {
    if (!RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "only under valgrind";
    SlotPool pool(sizeof(Object));
    void* kept = pool.take(); // keeps a block, were slots cut from one
    auto* slot = static_cast<volatile char*>(pool.take());
    slot[0] = 1;
    pool.giveBack(const_cast<char*>(slot));
    const unsigned before = VALGRIND_COUNT_ERRORS;
    // The value read goes somewhere: valgrind drops a load whose value nothing uses, and its
    // check with it, from optimised code.
    [[maybe_unused]] static volatile char readBack;
    readBack = slot[0];
    const unsigned after = VALGRIND_COUNT_ERRORS;
    EXPECT_GT(after, before);
    pool.giveBack(kept);
}
