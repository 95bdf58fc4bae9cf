// The rows a tree control shows, in order from the top, kept in a balanced binary tree made of
// the nodes' own links (TreeRow.h): a node's row and the node on a row are found in O(log rows),
// a run of rows goes out in O(log rows) and in at O(1) a row, and the widest row is known at
// once. Nothing here allocates, and nothing recurses.
//
// The tree is a treap: in order it lists the rows, and no node's priority, a hash of its
// address, is below a child's, which keeps it balanced with high probability. Nodes that do not
// show keep stale links, which nothing reads.
#pragma once

#include "vcl/TreeRow.h"

class TTreeNode;

class RowLayout {
public:
    // What the control keeps of a node's row.
    static TreeRow& row(const TTreeNode& node);

    // Rows made one after another, in order, to go in at once.
    class Run {
    public:
        void add(TTreeNode& node) noexcept;
        int count() const { return count_; }

    private:
        friend class RowLayout;
        // The lowest node of the right edge of the run's tree so far.
        TTreeNode* last_ = nullptr;
        int count_ = 0;
    };

    int count() const;
    // The width of the widest row, 0 when none shows.
    int widest() const;
    // The node on a row, or none outside 0 .. count() - 1.
    TTreeNode* at(int row) const;
    // The row of a node that shows.
    static int rowOf(const TTreeNode& node);
    // The node on the row after or before a shown node's, or none.
    static TTreeNode* below(const TTreeNode& node);
    static TTreeNode* above(const TTreeNode& node);

    // Puts the run's rows in from row on.
    void insert(int row, Run& run) noexcept;
    // Takes count rows out from first on.
    void remove(int first, int count) noexcept;
    // A shown node's width has changed.
    static void widthChanged(TTreeNode& node) noexcept;
    // Every row goes.
    void clear() noexcept { root_ = nullptr; }

    // What is wrong with the index, or none: a link that does not lead back, a count or a
    // widest row that does not add up, a node above one that outranks it, or a tree far deeper
    // than a balanced one. A walk of every row that allocates nothing, for the tests to run
    // after every change.
    const char* violation() const;

private:
    // Splits tree into its first rows and the rest.
    static void split(TTreeNode* tree, int rows, TTreeNode*& first, TTreeNode*& rest) noexcept;
    // Joins two trees, every row of first before every row of rest.
    static TTreeNode* join(TTreeNode* first, TTreeNode* rest) noexcept;

    TTreeNode* root_ = nullptr;
};
