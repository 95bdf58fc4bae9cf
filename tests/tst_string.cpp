// The layer's text type: every unit kept through copies and moves, equality by units, room
// made beforehand used without allocating, and a failed allocation leaving a text as it was.
#include "CountedAllocations.h"
#include "vcl/String.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>

namespace {

std::u16string unitsOf(const String& text) {
    return {text.data(), text.size()};
}

String textOf(const std::u16string& units) {
    return String(units.data(), units.size());
}

} // namespace

class Units : public testing::TestWithParam<std::u16string> {};

TEST_P(Units, surviveEveryCopyAndMove) {
    const long before = liveAllocations;
    {
        const String original = textOf(GetParam());
        EXPECT_EQ(unitsOf(original), GetParam());

        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the test
        const String copied(original);
        EXPECT_EQ(unitsOf(copied), GetParam());

        String assigned(u"something else entirely, longer than most");
        assigned = original;
        EXPECT_EQ(unitsOf(assigned), GetParam());

        String grown(u"x");
        grown = original;
        EXPECT_EQ(unitsOf(grown), GetParam());

        String moved(std::move(assigned));
        EXPECT_EQ(unitsOf(moved), GetParam());
        String moveAssigned(u"y");
        moveAssigned = std::move(moved);
        EXPECT_EQ(unitsOf(moveAssigned), GetParam());

        EXPECT_EQ(unitsOf(original), GetParam()); // the source of every copy untouched
    }
    EXPECT_EQ(liveAllocations, before);
}

INSTANTIATE_TEST_SUITE_P(Texts, Units,
                         testing::Values(std::u16string(), std::u16string(u"a"),
                                         std::u16string(u"a\0b", 3), std::u16string(1, u'\0'),
                                         std::u16string(u"\xD800 lone \xDFFF"),
                                         std::u16string(u"😀 עברית é"),
                                         std::u16string(40000, u'w')));

TEST(String, fromATerminatedTextTakesTheUnitsBeforeItsNul) {
    EXPECT_EQ(unitsOf(String(u"ab\0cd")), u"ab");
    EXPECT_TRUE(String(u"").empty());
    EXPECT_EQ(String().data()[0], u'\0');
}

TEST(String, equalityComparesEveryUnit) {
    String reservedButEmpty;
    reservedButEmpty.reserve(8);
    EXPECT_EQ(reservedButEmpty, String());
    EXPECT_EQ(String(u"ab"), String(u"ab"));
    EXPECT_EQ(textOf(std::u16string(u"a\0b", 3)), textOf(std::u16string(u"a\0b", 3)));
    EXPECT_NE(String(u"ab"), String(u"abc"));
    EXPECT_NE(String(u"ab"), String(u"ac"));
    EXPECT_NE(textOf(std::u16string(u"a\0b", 3)), textOf(std::u16string(u"a\0c", 3)));
    EXPECT_NE(String(u"a"), String());
}

TEST(String, selfAssignmentKeepsTheText) {
    String text(u"kept");
    const String& same = text;
    text = same;
    EXPECT_EQ(unitsOf(text), u"kept");
}

// What writing a depth into room made for it beforehand relies on: nothing is allocated.
TEST(String, assigningWithinTheReservedRoomAllocatesNothing) {
    String text;
    text.reserve(3);
    const char16_t* const room = text.data();
    const long before = liveAllocations;
    failNext = true; // any allocation now would throw
    text.assign(u"123", 3);
    EXPECT_EQ(unitsOf(text), u"123");
    text.assign(u"7", 1);
    EXPECT_EQ(unitsOf(text), u"7");
    text.assign(u"", 0);
    EXPECT_TRUE(text.empty());
    failNext = false;
    EXPECT_EQ(liveAllocations, before);
    EXPECT_EQ(text.data(), room);
    EXPECT_GE(text.capacity(), 3U);
}

TEST(String, aFailedAllocationLeavesTheTextAsItWas) {
    const long before = liveAllocations;
    {
        String text(u"short");
        // Long enough to take a block from the heap, where short texts take pooled slots.
        const String longer(std::u16string(200, u'x').c_str());

        failNext = true;
        EXPECT_THROW(text = longer, std::bad_alloc);
        EXPECT_EQ(unitsOf(text), u"short");

        failNext = true;
        EXPECT_THROW(text.reserve(100), std::bad_alloc);
        EXPECT_EQ(unitsOf(text), u"short");

        failNext = true;
        EXPECT_THROW(String{longer}, std::bad_alloc);
    }
    EXPECT_EQ(liveAllocations, before);
}

// A text counts its units in 32 bits: room for more is refused as memory that cannot be had,
// before anything is allocated, and the text stays as it was.
TEST(String, roomBeyondItsCountIsRefusedAsMemoryRunOut) {
    const long before = liveAllocations;
    {
        String text(u"short");
        EXPECT_THROW(text.reserve(std::size_t{1} << 32), std::bad_alloc);
        EXPECT_EQ(unitsOf(text), u"short");
        // The units are never read: the count is refused first.
        EXPECT_THROW(String(u"x", std::size_t{1} << 32), std::bad_alloc);
        EXPECT_THROW(text.assign(u"x", std::size_t{1} << 32), std::bad_alloc);
        EXPECT_EQ(unitsOf(text), u"short");
    }
    EXPECT_EQ(liveAllocations, before);
}

TEST(String, reservingKeepsTheUnits) {
    String text(u"abc");
    text.reserve(1000);
    EXPECT_EQ(unitsOf(text), u"abc");
    EXPECT_GE(text.capacity(), 1000U);
}

// A short text takes the smallest pool slot that holds its units and its counts, every unit
// of the slot's room its capacity; a longer one as many units as it has, from the heap. The
// memory an entry costs follows from it.
struct SlotCase {
    std::size_t units;
    std::size_t capacity;
};

class TextRoom : public testing::TestWithParam<SlotCase> {};

TEST_P(TextRoom, isTheSmallestSlotThatHoldsIt) {
    const std::u16string units(GetParam().units, u'x');
    const String text = textOf(units);
    EXPECT_EQ(text.capacity(), GetParam().capacity);
}

// Slots of 16 to 128 bytes, 8 of them the counts: 4 units in the first, 60 in the last.
INSTANTIATE_TEST_SUITE_P(String, TextRoom,
                         testing::Values(SlotCase{1, 4}, SlotCase{4, 4}, SlotCase{5, 12},
                                         SlotCase{7, 12}, SlotCase{12, 12}, SlotCase{13, 20},
                                         SlotCase{40, 44}, SlotCase{60, 60}, SlotCase{61, 61},
                                         SlotCase{1000, 1000}));
