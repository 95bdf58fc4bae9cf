// A pre-order walk of a whole tree, one node a step.
//
// Each run of siblings is read from the array in which the parent node keeps its children,
// not by following each node's link to the next: the places of siblings in an array are known
// before the siblings themselves are read, so the processor fetches many at once, where a
// chain of links lets it fetch one node only after the node before it has arrived. Nodes that
// lie apart in memory still cost a fetch each.
//
// A walk remembers its place on each level above it in room its tree keeps for that, one
// place for each level, and gives the room back when it ends: it allocates nothing,
// so that a command can find its positions when memory has run out (a second walk of the
// same tree started while the first goes on makes room of its own).
#pragma once

#include <cstddef>
#include <vector>

class TTreeNode;
class TTreeNodes;

class PreorderWalk {
public:
    // Starts at the first node of the tree; at none when the tree is empty.
    explicit PreorderWalk(const TTreeNodes& nodes) noexcept;
    ~PreorderWalk();
    PreorderWalk(const PreorderWalk&) = delete;
    PreorderWalk& operator=(const PreorderWalk&) = delete;

    TTreeNode* node() const { return node_; }
    // Steps to the next node in pre-order, or to none after the last.
    void next();

private:
    const TTreeNodes& nodes_;
    TTreeNode* node_;
    // The array that holds node_, and node_'s index in it.
    const std::vector<TTreeNode*>* siblings_;
    std::size_t index_ = 0;
    // The index of each of node_'s ancestors among its own siblings, the parent's last.
    std::vector<std::size_t> ancestorIndices_;
};
