// The layer's text type.
#include "vcl/String.h"

#include "vcl/HugePages.h"
#include "vcl/SlotPool.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace {

std::size_t lengthOf(const char16_t* text) {
    std::size_t size = 0;
    while (text[size] != u'\0')
        ++size;
    return size;
}

// Short texts, the most of them, take slots of pools of their own, one pool a size of 16 bytes
// more than the last: a slot goes back to its pool at once, without the heap's own
// bookkeeping, which closing a window of many entries would otherwise pay once a text.
constexpr std::size_t pooledSizes = 8;
constexpr std::size_t pooledStep = 16;

// Never destroyed: a text may outlive every other static object.
SlotPool& poolFor(std::size_t bytes) {
    static SlotPool* const pools = [] {
        auto* made = static_cast<SlotPool*>(::operator new(pooledSizes * sizeof(SlotPool)));
        for (std::size_t i = 0; i < pooledSizes; ++i)
            ::new (&made[i]) SlotPool((i + 1) * pooledStep);
        return made;
    }();
    return pools[(bytes - 1) / pooledStep];
}

} // namespace

String::String(const char16_t* text) : String(text, lengthOf(text)) {}

String::String(const char16_t* units, std::size_t size) {
    if (size == 0)
        return;
    block_ = allocate(size);
    std::copy_n(units, size, String::units(block_));
    block_->size = std::uint32_t(size);
}

String& String::operator=(const String& other) {
    if (this != &other)
        assign(other.data(), other.size());
    return *this;
}

String& String::operator=(String&& other) noexcept {
    std::swap(block_, other.block_);
    return *this;
}

void String::reserve(std::size_t units) {
    if (units <= capacity())
        return;
    Block* const larger = allocate(units);
    std::copy_n(data(), size(), String::units(larger));
    larger->size = std::uint32_t(size());
    release(std::exchange(block_, larger));
}

void String::assign(const char16_t* units, std::size_t size) {
    if (size > capacity()) {
        String copy(units, size);
        std::swap(block_, copy.block_);
        return;
    }
    if (size > 0)
        std::copy_n(units, size, String::units(block_));
    if (block_)
        block_->size = std::uint32_t(size);
}

bool operator==(const String& a, const String& b) noexcept {
    return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

// A short text's block is its slot, whole: the room left over is capacity too.
String::Block* String::allocate(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    std::size_t bytes = sizeof(Block) + capacity * sizeof(char16_t);
    Block* block = nullptr;
    if (bytes <= pooledSizes * pooledStep) {
        bytes = (bytes + pooledStep - 1) / pooledStep * pooledStep;
        block = static_cast<Block*>(poolFor(bytes).take());
        capacity = (bytes - sizeof(Block)) / sizeof(char16_t);
    } else {
        block = static_cast<Block*>(::operator new(bytes));
        preferHugePages(block, bytes);
    }
    block->size = 0;
    block->capacity = std::uint32_t(capacity);
    return block;
}

void String::release(Block* block) noexcept {
    if (!block)
        return;
    const std::size_t bytes = sizeof(Block) + std::size_t(block->capacity) * sizeof(char16_t);
    if (bytes <= pooledSizes * pooledStep)
        poolFor(bytes).giveBack(block);
    else
        ::operator delete(block);
}
