// The screen reader's interfaces for a tree control's rows.
#include "vcl/qt/AccessibleItems.h"

#include "vcl/qt/TreeItemAccessible.h"
#include "vcl/qt/TreeWalks.h"

// Makes a row's interface when it is first asked for and keeps its id under the node's address, so
// later calls find the same one until the node is forgotten.
QAccessibleInterface* AccessibleItems::of(TTreeNode& node) {
    const auto found = ids_.constFind(&node);
    if (found != ids_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* row = new TreeItemAccessible(control_, node);
    ids_.insert(&node, QAccessible::registerAccessibleInterface(row));
    return row;
}

void AccessibleItems::forgetSubtree(const TTreeNode& top) {
    if (ids_.isEmpty())
        return;
    // The walk follows the nodes' links, so this must run before the subtree is freed; nodes never
    // asked for have no entry.
    for (const TTreeNode* node = &top; node; node = TreeWalks::nextWithin(*node, top)) {
        const auto found = ids_.constFind(node);
        if (found == ids_.constEnd())
            continue;
        QAccessible::deleteAccessibleInterface(*found);
        ids_.erase(found);
    }
}

void AccessibleItems::forgetAll() {
    for (const QAccessible::Id id : std::as_const(ids_))
        QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
}
