// The rows a tree control shows, in order from the top.
#include "vcl/qt/RowLayout.h"

#include "vcl/TTreeNode.h"

#include <algorithm>
#include <cstdint>

namespace {

TreeRow& links(const TTreeNode* node) {
    return RowLayout::row(*node);
}

std::uint32_t rowsIn(const TTreeNode* tree) {
    return tree ? links(tree).rows : 0;
}

std::int32_t widestIn(const TTreeNode* tree) {
    return tree ? links(tree).widest : 0;
}

// A hash of the address, so that nodes made one after another, at addresses in order, get
// priorities in no order.
std::uint64_t priority(const TTreeNode* node) {
    std::uint64_t x = reinterpret_cast<std::uintptr_t>(node);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Whether a goes above b. The hash is one to one, so that two nodes never tie.
bool outranks(const TTreeNode* a, const TTreeNode* b) {
    return priority(a) > priority(b);
}

// Counts a node's rows and widest row again from its children's.
void pull(TTreeNode* node) {
    TreeRow& r = links(node);
    r.rows = 1 + rowsIn(r.left) + rowsIn(r.right);
    r.widest = std::max({std::int32_t(r.width), widestIn(r.left), widestIn(r.right)});
}

// Counts again from node up to the root.
void pullUpFrom(TTreeNode* node) {
    for (; node; node = links(node).up)
        pull(node);
}

} // namespace

TreeRow& RowLayout::row(const TTreeNode& node) {
    return node.Row(TreeRowKey());
}

// The run's tree grows along its right edge: a node outranked by the new one goes beneath it,
// with everything after it, as its left subtree. A node leaving the edge is complete.
void RowLayout::Run::add(TTreeNode& node) noexcept {
    TreeRow& r = links(&node);
    r.left = r.right = nullptr;
    TTreeNode* beneath = nullptr;
    while (last_ && outranks(&node, last_)) {
        pull(last_);
        beneath = last_;
        last_ = links(last_).up;
    }
    r.left = beneath;
    if (beneath)
        links(beneath).up = &node;
    r.up = last_;
    if (last_)
        links(last_).right = &node;
    last_ = &node;
    ++count_;
}

int RowLayout::count() const {
    return int(rowsIn(root_));
}

int RowLayout::widest() const {
    return widestIn(root_);
}

TTreeNode* RowLayout::at(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    auto wanted = std::uint32_t(index);
    TTreeNode* node = root_;
    for (;;) {
        const std::uint32_t before = rowsIn(links(node).left);
        if (wanted < before) {
            node = links(node).left;
        } else if (wanted == before) {
            return node;
        } else {
            wanted -= before + 1;
            node = links(node).right;
        }
    }
}

int RowLayout::rowOf(const TTreeNode& node) {
    std::uint32_t index = rowsIn(links(&node).left);
    for (const TTreeNode* child = &node; TTreeNode* parent = links(child).up; child = parent) {
        if (links(parent).right == child)
            index += rowsIn(links(parent).left) + 1;
    }
    return int(index);
}

TTreeNode* RowLayout::below(const TTreeNode& node) {
    if (TTreeNode* next = links(&node).right) {
        while (links(next).left)
            next = links(next).left;
        return next;
    }
    const TTreeNode* child = &node;
    TTreeNode* parent = links(&node).up;
    while (parent && links(parent).right == child) {
        child = parent;
        parent = links(parent).up;
    }
    return parent;
}

TTreeNode* RowLayout::above(const TTreeNode& node) {
    if (TTreeNode* previous = links(&node).left) {
        while (links(previous).right)
            previous = links(previous).right;
        return previous;
    }
    const TTreeNode* child = &node;
    TTreeNode* parent = links(&node).up;
    while (parent && links(parent).left == child) {
        child = parent;
        parent = links(parent).up;
    }
    return parent;
}

void RowLayout::insert(int index, Run& run) noexcept {
    if (!run.last_)
        return;
    TTreeNode* top = run.last_;
    for (TTreeNode* node = run.last_; node; node = links(node).up) {
        pull(node);
        top = node;
    }
    run.last_ = nullptr;
    run.count_ = 0;
    TTreeNode* first = nullptr;
    TTreeNode* rest = nullptr;
    split(root_, index, first, rest);
    root_ = join(join(first, top), rest);
}

void RowLayout::remove(int first, int count) noexcept {
    if (count <= 0)
        return;
    TTreeNode* before = nullptr;
    TTreeNode* from = nullptr;
    TTreeNode* removed = nullptr;
    TTreeNode* after = nullptr;
    split(root_, first, before, from);
    split(from, count, removed, after);
    root_ = join(before, after);
}

void RowLayout::widthChanged(TTreeNode& node) noexcept {
    pullUpFrom(&node);
}

// Walks down from the root: each node goes to the first part with its left subtree, or to the
// rest with its right one; the edges the two parts grow along are counted again at the end.
void RowLayout::split(TTreeNode* tree, int rows, TTreeNode*& first, TTreeNode*& rest) noexcept {
    first = rest = nullptr;
    TTreeNode** firstHook = &first;
    TTreeNode** restHook = &rest;
    TTreeNode* firstEdge = nullptr;
    TTreeNode* restEdge = nullptr;
    auto wanted = std::uint32_t(std::max(rows, 0));
    while (tree) {
        TreeRow& r = links(tree);
        const std::uint32_t before = rowsIn(r.left);
        if (before < wanted) {
            wanted -= before + 1;
            *firstHook = tree;
            r.up = firstEdge;
            firstEdge = tree;
            firstHook = &r.right;
            tree = r.right;
        } else {
            *restHook = tree;
            r.up = restEdge;
            restEdge = tree;
            restHook = &r.left;
            tree = r.left;
        }
    }
    *firstHook = nullptr;
    *restHook = nullptr;
    pullUpFrom(firstEdge);
    pullUpFrom(restEdge);
}

// Walks down the right edge of first and the left edge of rest, taking the node that ranks
// higher each time.
TTreeNode* RowLayout::join(TTreeNode* first, TTreeNode* rest) noexcept {
    TTreeNode* root = nullptr;
    TTreeNode** hook = &root;
    TTreeNode* edge = nullptr;
    while (first && rest) {
        if (outranks(first, rest)) {
            *hook = first;
            links(first).up = edge;
            edge = first;
            hook = &links(first).right;
            first = links(first).right;
        } else {
            *hook = rest;
            links(rest).up = edge;
            edge = rest;
            hook = &links(rest).left;
            rest = links(rest).left;
        }
    }
    TTreeNode* const tail = first ? first : rest;
    *hook = tail;
    if (tail)
        links(tail).up = edge;
    pullUpFrom(edge);
    return root;
}

// Down to each node's left subtree, then its right, then back up by the links up; each node
// checked on the way down.
const char* RowLayout::violation() const {
    if (root_ && links(root_).up)
        return "the row index's root has a node above it";
    std::uint32_t visited = 0;
    int depth = 0;
    int deepest = 0;
    const TTreeNode* from = nullptr;
    for (const TTreeNode* node = root_; node;) {
        const TreeRow& r = links(node);
        if (from == r.up) {
            ++visited;
            deepest = std::max(deepest, ++depth);
            for (const TTreeNode* child : {r.left, r.right}) {
                if (child && links(child).up != node)
                    return "a row's node in the index does not lead back to its parent";
                if (child && priority(child) > priority(node))
                    return "a row in the index outranks the one above it";
            }
            if (r.rows != 1 + rowsIn(r.left) + rowsIn(r.right))
                return "a row's count of the rows beneath it does not add up";
            if (r.widest != std::max({std::int32_t(r.width), widestIn(r.left), widestIn(r.right)}))
                return "a row's widest row beneath it is not the widest";
        }
        const TTreeNode* next = nullptr;
        if (from == r.up && r.left)
            next = r.left;
        else if ((from == r.up || from == r.left) && r.right)
            next = r.right;
        if (next) {
            from = node;
            node = next;
            continue;
        }
        --depth;
        from = node;
        node = r.up;
    }
    if (visited != rowsIn(root_))
        return "the row index holds another number of rows than it counts";
    // A treap is this deep only with a chance below one in many billions.
    int bits = 0;
    for (std::uint32_t rest = visited; rest; rest >>= 1)
        ++bits;
    const int balanced = 6 * bits + 8;
    if (deepest > balanced)
        return "the row index is far deeper than a balanced tree";
    return nullptr;
}
