// A pre-order walk of a whole tree, one node a step.
//
// A run of siblings is read from the array in which Qt keeps its item's children, not by
// following each node's link to the next: the places of siblings in an array are known before
// the siblings themselves are read, so the processor fetches many at once, where a chain of
// links lets it fetch one node only after the node before it has arrived. How the nodes lie in
// memory then hardly matters. Where no array index is known (after climbing back up to a
// parent's sibling, or while new nodes wait outside the view) the walk follows the links.
#pragma once

class QTreeWidgetItem;
class TTreeNode;
class TTreeNodes;

class PreorderWalk {
public:
    // Starts at the first node of the tree; at none when the tree is empty.
    explicit PreorderWalk(const TTreeNodes& nodes);

    TTreeNode* node() const { return node_; }
    // Steps to the next node in pre-order, or to none after the last.
    void next();

private:
    TTreeNode* node_;
    // The Qt item whose children array holds node_ at index_; none when the index is unknown,
    // or when the arrays may not match the links.
    const QTreeWidgetItem* siblings_;
    int index_ = 0;
    bool arraysMatchLinks_;
};
