// What a tree control keeps in each node to place the node's row: the node's depth, the width
// its row needs, whether it is open, and the node's place in the control's index of the rows
// that show. Only the control that shows the node changes it.
#pragma once

#include <cstdint>

class TTreeNode;

// What opens a node's row to the control that shows it, and to nothing else: only the index of
// its rows (RowLayout.h), which none but the layer's Qt code sees, makes one.
class TreeRowKey {
    TreeRowKey() = default;
    friend class RowLayout;
};

struct TreeRow {
    // The index of shown rows is a binary tree of its own over the nodes: links, the rows
    // beneath, and the widest row beneath.
    TTreeNode* left = nullptr;
    TTreeNode* right = nullptr;
    TTreeNode* up = nullptr;
    std::uint32_t rows = 0;
    std::int32_t widest = 0;
    // A node keeps its parent for life, so its depth never changes.
    std::uint32_t depth = 0;
    // Indentation and label box, in pixels, measured once when the label is set.
    std::uint32_t width : 31 = 0;
    // Whether the node shows its children when it shows.
    bool open : 1 = false;
};
static_assert(sizeof(TreeRow) <= 40, "a node's body fills one cache line");
