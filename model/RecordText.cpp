// One text of a record.
#include "model/RecordText.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t inlineUnits = 7;
// The first byte of every entry: the units it holds itself, or that a String holds them.
constexpr std::uint8_t outOfLine = 0xff;

// Both forms begin with the tag, so that it can be read through either.
union Entry {
    struct {
        std::uint8_t tag;
        std::uint8_t unused;
        char16_t units[inlineUnits];
    } inlined;
    struct {
        std::uint8_t tag;
        String text;
    } held;
    // A free entry: the handle of the next free one.
    struct {
        std::uint8_t tag;
        std::uint32_t next;
    } free;

    Entry() : inlined{0, 0, {}} {}
    // Whichever form the entry holds, its owner ends it: a union holding a String has no
    // destructor of its own.
    ~Entry() {} // NOLINT(modernize-use-equals-default)
};
static_assert(sizeof(Entry) == RecordText::entryBytes, "an entry of 16 bytes");

// The entries, in chunks that never move; handle h is entry h - 1.
class Entries {
public:
    static constexpr std::size_t perChunk = 4096;

    Entry& at(std::uint32_t handle) noexcept {
        const std::size_t index = handle - 1;
        return chunks_[index / perChunk][index % perChunk];
    }

    // A new inline entry of no units; the handle of an entry freed last, if any.
    std::uint32_t take() {
        if (const std::uint32_t handle = free_) {
            free_ = at(handle).free.next;
            ::new (&at(handle)) Entry();
            ++inUse_;
            return handle;
        }
        if (made_ == chunks_.size() * perChunk) {
            if (made_ + perChunk > std::numeric_limits<std::uint32_t>::max())
                throw std::bad_alloc();
            chunks_.reserve(chunks_.size() + 1);
            chunks_.push_back(static_cast<Entry*>(::operator new(perChunk * sizeof(Entry))));
        }
        const auto handle = std::uint32_t(++made_);
        ::new (&at(handle)) Entry();
        ++inUse_;
        return handle;
    }

    void give(std::uint32_t handle) noexcept {
        Entry& entry = at(handle);
        if (entry.inlined.tag == outOfLine)
            entry.held.text.~String();
        entry.free = {0, free_};
        free_ = handle;
        --inUse_;
    }

    std::size_t inUse() const noexcept { return inUse_; }
    std::size_t bytes() const noexcept { return chunks_.size() * perChunk * sizeof(Entry); }

private:
    std::vector<Entry*> chunks_;
    std::size_t made_ = 0;
    std::uint32_t free_ = 0;
    std::size_t inUse_ = 0;
};

// Never destroyed: a record may outlive every other static object.
Entries& entries() {
    static auto* const all = new Entries;
    return *all;
}

} // namespace

RecordText::RecordText(const RecordText& other) {
    assign(other.data(), other.size());
}

RecordText& RecordText::operator=(const RecordText& other) {
    if (this != &other)
        assign(other.data(), other.size());
    return *this;
}

RecordText& RecordText::operator=(RecordText&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

const char16_t* RecordText::data() const noexcept {
    if (!handle_)
        return u"";
    Entry& entry = entries().at(handle_);
    if (entry.inlined.tag == outOfLine)
        return entry.held.text.data();
    return entry.inlined.tag ? entry.inlined.units : u"";
}

std::size_t RecordText::size() const noexcept {
    if (!handle_)
        return 0;
    const Entry& entry = entries().at(handle_);
    return entry.inlined.tag == outOfLine ? entry.held.text.size() : entry.inlined.tag;
}

std::size_t RecordText::capacity() const noexcept {
    if (!handle_)
        return 0;
    const Entry& entry = entries().at(handle_);
    return entry.inlined.tag == outOfLine ? entry.held.text.capacity() : inlineUnits;
}

void RecordText::reserve(std::size_t units) {
    if (units <= capacity())
        return;
    if (units <= inlineUnits) {
        // No entry yet, and so no units to keep.
        handle_ = entries().take();
        return;
    }
    String larger;
    larger.reserve(units);
    larger.assign(data(), size());
    const std::uint32_t handle = handle_ ? handle_ : entries().take();
    Entry& entry = entries().at(handle);
    if (entry.inlined.tag == outOfLine) {
        entry.held.text = std::move(larger);
    } else {
        ::new (&entry.held.text) String(std::move(larger));
        entry.held.tag = outOfLine;
    }
    handle_ = handle;
}

void RecordText::assign(const char16_t* units, std::size_t size) {
    if (size == 0) {
        if (handle_) {
            Entry& entry = entries().at(handle_);
            if (entry.inlined.tag == outOfLine)
                entry.held.text.assign(units, 0);
            else
                entry.inlined.tag = 0;
        }
        return;
    }
    if (size > capacity()) {
        // Made whole aside, then swapped in: should it fail, this text is as it was.
        RecordText made;
        made.reserve(size);
        made.assign(units, size);
        swap(*this, made);
        return;
    }
    Entry& entry = entries().at(handle_);
    if (entry.inlined.tag == outOfLine) {
        entry.held.text.assign(units, size);
        return;
    }
    std::copy_n(units, size, entry.inlined.units);
    entry.inlined.tag = std::uint8_t(size);
}

bool operator==(const RecordText& a, const String& b) noexcept {
    return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

std::size_t RecordText::entriesInUse() noexcept {
    return entries().inUse();
}

std::size_t RecordText::chunkBytes() noexcept {
    return entries().bytes();
}

void RecordText::release(std::uint32_t handle) noexcept {
    if (handle)
        entries().give(handle);
}
