// The entry list: one record per node of the tree view, in the order of a pre-order walk of
// the whole tree, so that the k-th element reached from head belongs to the node at
// position k. Nodes and records are tied by position alone; neither refers to the other.
//
// The list owns its elements, each allocated on its own and linked through next; head is the
// one way in. Every walk here is linear: elementAt follows n links, depth climbs one chain of
// parents, lastDescendant descends one chain of last children.
#pragma once

#include "model/RecordText.h"
#include "vcl/TTreeNodes.h"

#include <cstddef>

// The values of one entry, copied from the edit boxes when it was added.
struct list {
    RecordText text1;
    RecordText text2;
    RecordText text3;
    RecordText text4;
    RecordText text5;
    // The depth of the entry's node when it was created, in decimal digits.
    RecordText leveltext;
};

// One element of the list; whoever allocates one sets next at once.
struct z : list {
    z* next;

    // Each element takes a slot of its own, beside the one made before it, so that a walk of a
    // list made in order reads memory in order (SlotPool.h); the count of live ones lets tests
    // see what was freed.
    static void* operator new(std::size_t size);
    static void operator delete(void* element) noexcept;
    static long live();
};
// Two records to a cache line: a walk of the list reads their links and their texts' handles
// alone (RecordText.h; against a one-pointer text each: bench/ablations/record-handles.patch).
static_assert(sizeof(z) == 32, "a record is its link and six 32-bit handles");

// The first element, or null when the list holds none.
extern z* head;

// The element reached from head by following next n times; n is never beyond the end.
z* elementAt(int n);
// An entry's leveltext is written once its node exists, when nothing may fail any more: room
// is made for it first, for any depth up to maxDepth, and writing it then allocates nothing.
void reserveLevelText(list& entry, int maxDepth);
void writeLevelText(list& entry, int depth) noexcept;
// The number of ancestors of a node.
int depth(const TTreeNode* node);
// The node that ends a node's subtree in pre-order: down through last children to the bottom.
TTreeNode* lastDescendant(TTreeNode* node);
// Frees every element from first through last, following next; never touches a link.
void freeRun(z* first, z* last);
// Frees every element of the list and leaves head null.
void freeList();
