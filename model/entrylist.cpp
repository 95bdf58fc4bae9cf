// The entry list and the tree walks that tie it to the tree view.
#include "model/entrylist.h"

#include "vcl/SlotPool.h"
#include "vcl/WorkCount.h"

#include <cassert>
#include <iterator>

// Keeps the elements as a singly linked chain from head, their storage drawn from a slot pool and
// counted while live. A position is resolved by following links from head. An entry's depth
// becomes text in two steps, reserveLevelText and then writeLevelText.
z* head = nullptr;

namespace {
long liveElements = 0;
} // namespace

void* z::operator new([[maybe_unused]] std::size_t size) {
    assert(size == sizeof(z) && "z: nothing derives from it");
    void* element = slotsOf<z>().take();
    ++liveElements;
    return element;
}

void z::operator delete(void* element) noexcept {
    if (element)
        --liveElements;
    slotsOf<z>().giveBack(element);
}

long z::live() {
    return liveElements;
}

z* elementAt(int n) {
    assert(n >= 0 && "elementAt: a position is never negative");
    z* element = head;
    for (; n > 0; --n) {
        assert(element && "elementAt: the position lies beyond the end of the list");
        WorkCount::step();
        element = element->next;
    }
    // Catches n equal to the length: with three elements, n = 3 passes every check in the loop and
    // arrives here with null.
    assert(element && "elementAt: the position lies beyond the end of the list");
    return element;
}

namespace {

// The decimal digits of a value that is not negative, written backwards from end.
char16_t* decimalDigits(int value, char16_t* end) {
    // Tests after the first digit, so that 0 still yields "0"; 120 is stored as 0, 2, 1 backwards
    // from end.
    do {
        *--end = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    return end;
}

} // namespace

void reserveLevelText(list& entry, int maxDepth) {
    char16_t digits[16];
    char16_t* const end = digits + std::size(digits);
    // Only the digit count matters: a maxDepth of 120 reserves three units, and no smaller depth
    // needs more.
    entry.leveltext.reserve(std::size_t(end - decimalDigits(maxDepth, end)));
}

void writeLevelText(list& entry, int depth) noexcept {
    char16_t digits[16];
    char16_t* const end = digits + std::size(digits);
    const char16_t* const first = decimalDigits(depth, end);
    assert(std::size_t(end - first) <= entry.leveltext.capacity() && "no room made for leveltext");
    entry.leveltext.assign(first, std::size_t(end - first));
}

int depth(const TTreeNode* node) {
    int ancestors = 0;
    for (node = node->Parent(); node; node = node->Parent())
        ++ancestors;
    return ancestors;
}

TTreeNode* lastDescendant(TTreeNode* node) {
    while (node->HasChildren())
        node = node->GetLastChild();
    return node;
}

// last must be reachable from first. The caller has to redirect whatever link leads into the run,
// or it dangles.
void freeRun(z* first, z* last) {
    for (z* element = first;;) {
        WorkCount::step();
        // Read before the delete, which gives the element's slot back.
        z* const next = element->next;
        const bool end = element == last;
        delete element;
        if (end)
            return;
        element = next;
    }
}

void freeList() {
    while (head) {
        WorkCount::step();
        z* const next = head->next;
        delete head;
        head = next;
    }
}
