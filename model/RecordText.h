// One text of a record: a handle of 32 bits into storage of the record texts' own, so that a
// record of six texts and its link takes 32 bytes, two records to a cache line, and a walk of
// the list reads its links and nothing else of its texts.
//
// Each text that holds any units, or room for them, has an entry of 16 bytes: a text of up to
// seven UTF-16 units lies in the entry itself, a longer one in a String the entry holds. The
// entries lie side by side in chunks, in the order they were made; an entry freed is the next
// one made. Every unit is kept as String keeps it, NUL characters and unpaired surrogates
// included. Each call that can fail throws std::bad_alloc with the text as it was.
#pragma once

#include "vcl/String.h"

#include <cstddef>
#include <cstdint>

class RecordText {
public:
    RecordText() noexcept = default;
    RecordText(const RecordText& other);
    RecordText(RecordText&& other) noexcept : handle_(other.handle_) { other.handle_ = 0; }
    RecordText& operator=(const RecordText& other);
    RecordText& operator=(RecordText&& other) noexcept;
    RecordText& operator=(const String& text) {
        assign(text.data(), text.size());
        return *this;
    }
    ~RecordText() { release(handle_); }

    // Never null; an empty text gives a pointer to a NUL.
    const char16_t* data() const noexcept;
    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    std::size_t capacity() const noexcept;

    // Makes room for at least that many units.
    void reserve(std::size_t units);
    // Replaces the text; allocates nothing when the units fit the capacity.
    void assign(const char16_t* units, std::size_t size);

    // A copy, as the layer's text type.
    operator String() const { return String(data(), size()); }

    friend bool operator==(const RecordText& a, const String& b) noexcept;
    friend void swap(RecordText& a, RecordText& b) noexcept {
        const std::uint32_t handle = a.handle_;
        a.handle_ = b.handle_;
        b.handle_ = handle;
    }

    // The entries in use and the bytes of an entry, and the bytes their chunks take, in use
    // or not: what the tests count a record's texts by.
    static std::size_t entriesInUse() noexcept;
    static constexpr std::size_t entryBytes = 16;
    static std::size_t chunkBytes() noexcept;

private:
    static void release(std::uint32_t handle) noexcept;

    // 0 for a text with no entry: empty, and no room.
    std::uint32_t handle_ = 0;
};
static_assert(sizeof(RecordText) == 4, "a record's text is a 32-bit handle");
