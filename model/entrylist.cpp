// The entry list and the tree walks that tie it to the tree view.
#include "model/entrylist.h"

#include "vcl/AllocationFaults.h"

z* head = nullptr;

namespace {
long liveElements = 0;
}

void* z::operator new(std::size_t size) {
    AllocationFaults::Check();
    void* element = ::operator new(size);
    ++liveElements;
    return element;
}

void z::operator delete(void* element) noexcept {
    if (element)
        --liveElements;
    ::operator delete(element);
}

long z::live() {
    return liveElements;
}

z* elementAt(int n) {
    z* element = head;
    for (; n > 0; --n)
        element = element->next;
    return element;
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

void freeRun(z* first, z* last) {
    for (z* element = first;;) {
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
        z* const next = head->next;
        delete head;
        head = next;
    }
}
