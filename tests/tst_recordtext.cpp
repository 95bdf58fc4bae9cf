// A record's text: every unit kept through copies and moves, in the entry or out of it, room
// made beforehand used without allocating, entries freed and taken again, and a failed
// allocation leaving a text as it was.
#include "CountedAllocations.h"
#include "model/RecordText.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

std::u16string unitsOf(const RecordText& text) {
    return {text.data(), text.size()};
}

RecordText textOf(const std::u16string& units) {
    RecordText text;
    text.assign(units.data(), units.size());
    return text;
}

} // namespace

class RecordUnits : public testing::TestWithParam<std::u16string> {};

TEST_P(RecordUnits, surviveEveryCopyMoveAndChange) {
    const long before = liveAllocations;
    const std::size_t entriesBefore = RecordText::entriesInUse();
    {
        const RecordText original = textOf(GetParam());
        EXPECT_EQ(unitsOf(original), GetParam());
        EXPECT_EQ(original, String(GetParam().data(), GetParam().size()));

        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the test
        const RecordText copied(original);
        EXPECT_EQ(unitsOf(copied), GetParam());

        // From a longer text and a shorter one, in the entry and out of it.
        for (const std::u16string& was : {std::u16string(u"before"), std::u16string(300, u'b')}) {
            RecordText assigned = textOf(was);
            assigned = original;
            EXPECT_EQ(unitsOf(assigned), GetParam());
            assigned = String(was.data(), was.size());
            EXPECT_EQ(unitsOf(assigned), was);
        }

        RecordText moved(textOf(GetParam()));
        EXPECT_EQ(unitsOf(moved), GetParam());
        RecordText moveAssigned = textOf(u"y");
        moveAssigned = std::move(moved);
        EXPECT_EQ(unitsOf(moveAssigned), GetParam());
        const String asString = original;
        EXPECT_EQ(std::u16string(asString.data(), asString.size()), GetParam());

        EXPECT_EQ(unitsOf(original), GetParam()); // the source of every copy untouched
    }
    EXPECT_EQ(liveAllocations, before);
    EXPECT_EQ(RecordText::entriesInUse(), entriesBefore);
}

// Up to seven units in the entry itself, eight and more out of it; NULs, lone surrogates.
INSTANTIATE_TEST_SUITE_P(Texts, RecordUnits,
                         testing::Values(std::u16string(), std::u16string(u"a"),
                                         std::u16string(u"a\0b", 3), std::u16string(7, u'\0'),
                                         std::u16string(u"seven u"), std::u16string(u"eight un"),
                                         std::u16string(u"\xD800 lone \xDFFF"),
                                         std::u16string(u"😀 עברית é"),
                                         std::u16string(40000, u'w')));

// A short text needs no storage but its entry; an empty one not even that.
TEST(RecordText, aShortTextAllocatesNothingButItsEntry) {
    const RecordText warm = textOf(u"warm"); // the first chunk made
    const long before = liveAllocations;
    const std::size_t entriesBefore = RecordText::entriesInUse();
    {
        const RecordText empty = textOf(u"");
        EXPECT_EQ(RecordText::entriesInUse(), entriesBefore);
        EXPECT_EQ(empty.data()[0], u'\0');
        const RecordText seven = textOf(u"1234567");
        EXPECT_EQ(RecordText::entriesInUse(), entriesBefore + 1);
        EXPECT_EQ(seven.capacity(), 7U);
        EXPECT_EQ(liveAllocations, before);
    }
    EXPECT_EQ(RecordText::entriesInUse(), entriesBefore);
}

// What writing a depth into room made for it beforehand relies on: nothing is allocated, in
// the entry or out of it.
TEST(RecordText, assigningWithinTheReservedRoomAllocatesNothing) {
    for (const std::size_t room : {std::size_t{3}, std::size_t{20}}) {
        RecordText text;
        text.reserve(room);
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
        EXPECT_GE(text.capacity(), room);
    }
}

TEST(RecordText, reservingKeepsTheUnits) {
    RecordText text = textOf(u"abc");
    text.reserve(1000);
    EXPECT_EQ(unitsOf(text), u"abc");
    EXPECT_GE(text.capacity(), 1000U);
}

// Entries given back are taken again before new ones are made: a record freed and made again
// and again needs no new chunk.
TEST(RecordText, entriesFreedAreTakenAgain) {
    std::vector<RecordText> texts(10000);
    for (RecordText& text : texts)
        text = String(u"x");
    const std::size_t chunks = RecordText::chunkBytes();
    for (int round = 0; round < 3; ++round) {
        for (RecordText& text : texts)
            text = String();
        for (RecordText& text : texts)
            text = String(u"y");
    }
    EXPECT_EQ(RecordText::chunkBytes(), chunks);
    for (const RecordText& text : texts)
        EXPECT_EQ(unitsOf(text), u"y");
}

TEST(RecordText, aFailedAllocationLeavesTheTextAsItWas) {
    {
        RecordText text = textOf(u"short");
        // Long enough to take a block of its own.
        const std::u16string longer(200, u'x');

        failNext = true;
        EXPECT_THROW(text.assign(longer.data(), longer.size()), std::bad_alloc);
        EXPECT_EQ(unitsOf(text), u"short");

        failNext = true;
        EXPECT_THROW(text.reserve(100), std::bad_alloc);
        EXPECT_EQ(unitsOf(text), u"short");

        // A new chunk of entries that cannot be had: every entry of the last one taken first.
        std::vector<RecordText> filling;
        const std::size_t chunks = RecordText::chunkBytes();
        while (RecordText::chunkBytes() == chunks)
            filling.push_back(textOf(u"f"));
        while (RecordText::entriesInUse() * RecordText::entryBytes < RecordText::chunkBytes())
            filling.push_back(textOf(u"f"));
        RecordText none;
        failNext = true;
        EXPECT_THROW(none.assign(u"new", 3), std::bad_alloc);
        EXPECT_TRUE(none.empty());
        failNext = false;
        EXPECT_EQ(unitsOf(text), u"short");
    }
}
