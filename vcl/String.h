// The layer's text type: UTF-16 code units, exactly as the widgets hold them, so that nothing
// typed (unpaired surrogates and NUL characters included) is lost on the way into a record.
//
// One pointer wide, as the platform's own string handle is: the units live in a block of
// their own, and an empty text has none. A short text's block is a slot of a pool for its size
// (SlotPool.h), a long one's comes from the heap. So a node's body, its label among the rest,
// fills one cache line (against std::u16string, which keeps short texts inside it:
// bench/ablations/one-pointer-string.patch). A record's texts are handles of their own
// (model/RecordText.h).
#pragma once

#include <cstddef>
#include <cstdint>

class String {
public:
    String() noexcept = default;
    // The units up to the first NUL.
    String(const char16_t* text);
    String(const char16_t* units, std::size_t size);
    String(const String& other) : String(other.data(), other.size()) {}
    String(String&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    // Leaves this text as it was should it throw.
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    ~String() { release(block_); }

    // Never null; an empty text gives a pointer to a NUL.
    const char16_t* data() const noexcept { return block_ ? units(block_) : u""; }
    std::size_t size() const noexcept { return block_ ? block_->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    std::size_t capacity() const noexcept { return block_ ? block_->capacity : 0; }

    // Makes room for at least that many units; throws std::bad_alloc, the text unchanged,
    // when there is none, or when they are more than 2^32 - 1.
    void reserve(std::size_t units);
    // Replaces the text; allocates nothing when the units fit the capacity.
    void assign(const char16_t* units, std::size_t size);

    friend bool operator==(const String& a, const String& b) noexcept;

private:
    // Counts of 32 bits: a block of seven units then fits a 32-byte slot, where one of 64-bit
    // counts takes 48 (bench_memory).
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static char16_t* units(Block* block) noexcept { return reinterpret_cast<char16_t*>(block + 1); }
    static Block* allocate(std::size_t capacity);
    static void release(Block* block) noexcept;

    Block* block_ = nullptr;
};
