// The walk a careful programmer writes over nodes that know their first child, next sibling
// and parent: the floor both benchmarks measure the program's walks against.
#pragma once

// The number of nodes the walk from first passes before it reaches target.
template <class Node> int plainPosition(const Node* first, const Node* target) {
    int index = 0;
    for (const Node* node = first; node != target; ++index) {
        if (node->firstChild) {
            node = node->firstChild;
            continue;
        }
        while (!node->next)
            node = node->parent;
        node = node->next;
    }
    return index;
}
