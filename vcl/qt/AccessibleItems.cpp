// The screen reader's interfaces for a tree control's rows.
#include "vcl/qt/AccessibleItems.h"

#include "vcl/qt/TreeItemAccessible.h"
#include "vcl/qt/TreeWalks.h"

#include <new>

QAccessibleInterface* AccessibleItems::of(TTreeNode& node) noexcept {
    // A repeated request goes through the stored id, so the reader gets the interface registered
    // at the first one.
    if (const auto found = ids_.find(&node); found != ids_.end())
        return QAccessible::accessibleInterface(found->second);
    TreeItemAccessible* row = nullptr;
    try {
        // Room for the identity first: once Qt has registered the row, nothing may fail.
        ids_.reserve(ids_.size() + 1);
        row = new TreeItemAccessible(control_, node);
        ids_.emplace(&node, QAccessible::registerAccessibleInterface(row));
        return row;
    } catch (const std::bad_alloc&) {
        delete row;
        return nullptr;
    }
}

void AccessibleItems::forgetSubtree(const TTreeNode& top) {
    // With no interface ever made, deleting a large subtree skips the walk entirely.
    if (ids_.empty())
        return;
    // The walk steps from node to node, so the subtree must not be freed yet.
    for (const TTreeNode* node = &top; node; node = TreeWalks::nextWithin(*node, top)) {
        const auto found = ids_.find(node);
        if (found == ids_.end())
            continue;
        QAccessible::deleteAccessibleInterface(found->second);
        // Entries are keyed by address: one left behind could match a later node allocated at the
        // same place.
        ids_.erase(found);
    }
}

void AccessibleItems::forgetAll() {
    for (const auto& [node, id] : ids_)
        QAccessible::deleteAccessibleInterface(id);
    // Emptying the map keeps a second call, such as the destructor's, from deleting the same ids
    // again.
    ids_.clear();
}
