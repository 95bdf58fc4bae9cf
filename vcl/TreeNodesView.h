// What a tree's nodes tell the control that shows them. The node collection makes every change
// to the nodes and tells its view through these calls, each with the nodes concerned; the view
// never links, creates or frees a node itself.
#pragma once

#include "vcl/String.h"

class TTreeNode;

class TreeNodesView {
public:
    // The width a row of this label will need at this depth. May throw std::bad_alloc, with
    // nothing changed.
    virtual int rowWidth(int depth, const String& label) = 0;
    // A node has been linked in, with no children yet.
    virtual void nodeAdded(TTreeNode& node) noexcept = 0;
    // A node is about to leave with its subtree; its links still show where it was.
    virtual void nodeRemoving(TTreeNode& node) noexcept = 0;
    // The subtree has left, and its nodes are freed.
    virtual void nodesRemoved() noexcept = 0;
    // A node's label is now the one measured for width.
    virtual void labelChanged(TTreeNode& node, int width) noexcept = 0;
    // Shows or hides a node's children; with recurse, every node of its subtree opens or
    // closes as well. Neither needs memory.
    virtual void expand(TTreeNode& node, bool recurse) noexcept = 0;
    virtual void collapse(TTreeNode& node, bool recurse) noexcept = 0;
    // Every node is about to be freed at once: the view lets go of them all.
    virtual void clear() noexcept = 0;
    // Stops and resumes redrawing the rows.
    virtual void suspendDrawing(bool suspended) noexcept = 0;

protected:
    ~TreeNodesView() = default;
};
