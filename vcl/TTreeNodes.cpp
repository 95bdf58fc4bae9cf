// The nodes of one tree view.
#include "vcl/TTreeNodes.h"

TTreeNodes::~TTreeNodes() {
    view_.clear();
    while (TTreeNode* top = first_) {
        // The next root is read before free() deletes this one; free() itself leaves first_ and
        // the other roots alone.
        first_ = top->next_;
        free(top);
    }
}

TTreeNode* TTreeNodes::Item(int index) const {
    if (index < 0 || index >= count_)
        return nullptr;
    // The range check above keeps each step short of the last node, as following() needs: with a
    // count of 3, index 2 takes two steps.
    const TTreeNode* node = first_;
    for (; index > 0; --index)
        node = node->following();
    return const_cast<TTreeNode*>(node);
}

// The new node goes after the last of sibling's siblings, not right behind sibling; without a
// sibling it becomes the last root.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const String& text) {
    return create(sibling ? sibling->parent_ : nullptr, nullptr, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const String& text) {
    return create(parent, nullptr, text);
}

// Places the node directly before sibling; a null sibling appends a root, as Add does.
TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const String& text) {
    return create(sibling ? sibling->parent_ : nullptr, sibling, text);
}

// What can fail comes first, while nothing has changed: measuring the row, then the node's
// memory and its copy of the label.
TTreeNode* TTreeNodes::create(TTreeNode* parent, TTreeNode* before, const String& text) {
    TreeRow row;
    row.depth = parent ? parent->body_->row.depth + 1 : 0;
    row.width = std::uint32_t(view_.rowWidth(int(row.depth), text)) & 0x7fffffffu;
    TTreeNode* node = new TTreeNode(*this, text, row);
    link(node, parent, before);
    ++count_;
    // The view hears of the node once it is linked and counted.
    view_.nodeAdded(*node);
    return node;
}

// The view is called twice: first while the node is still linked in its place, then when the
// subtree is freed and the count lowered.
void TTreeNodes::Delete(TTreeNode* node) noexcept {
    if (!node)
        return;
    view_.nodeRemoving(*node);
    unlink(node);
    count_ -= free(node);
    view_.nodesRemoved();
}

void TTreeNodes::link(TTreeNode* node, TTreeNode* parent, TTreeNode* before) noexcept {
    // A reference to the head pointer itself, so that roots and children share the code below. A
    // non-null before must be in this same list.
    TTreeNode*& first = parent ? parent->firstChild_ : first_;
    node->parent_ = parent;
    if (!first) {
        first = node;
        node->body_->prev = node;
        return;
    }
    TTreeNode* const last = first->body_->prev;
    node->next_ = before;
    if (!before) {
        last->next_ = node;
        node->body_->prev = last;
        first->body_->prev = node;
        return;
    }
    if (before == first) {
        // The new first node takes over the link to the last sibling. With A and B, putting C
        // before A gives C.prev = B, and the line after the branches sets A.prev = C.
        node->body_->prev = last;
        first = node;
    } else {
        TTreeNode* const prev = before->body_->prev;
        prev->next_ = node;
        node->body_->prev = prev;
    }
    before->body_->prev = node;
}

void TTreeNodes::unlink(TTreeNode* node) noexcept {
    TTreeNode*& first = node->parent_ ? node->parent_->firstChild_ : first_;
    TTreeNode* const prev = node->body_->prev;
    TTreeNode* const next = node->next_;
    // Here prev is the last sibling, which the new first node inherits; for an only child, next is
    // null and the list becomes empty.
    if (node == first) {
        first = next;
        if (next)
            next->body_->prev = prev;
    } else {
        // Removing the last node makes prev the last sibling, which the first node must record: A,
        // B, C without C leaves A.prev = B.
        prev->next_ = next;
        (next ? next : first)->body_->prev = prev;
    }
    node->next_ = nullptr;
    node->body_->prev = node;
}

// Each node goes once it has no children left; its parent's first child is then the next one.
int TTreeNodes::free(TTreeNode* top) noexcept {
    int freed = 0;
    for (TTreeNode* node = top;;) {
        WorkCount::step();
        if (node->firstChild_) {
            node = node->firstChild_;
            continue;
        }
        // The climb stops at top, whose parent is never touched; callers have already taken top
        // out of its list.
        TTreeNode* const up = node == top ? nullptr : node->parent_;
        // Read before the delete below. The prev links of the siblings left go stale, which does
        // no harm as this loop never reads them.
        if (up)
            up->firstChild_ = node->next_;
        delete node;
        ++freed;
        if (!up)
            return freed;
        node = up;
    }
}

// Calls nest: only the outermost pair suspends drawing and resumes it.
void TTreeNodes::BeginUpdate() noexcept {
    if (updateDepth_++ == 0)
        view_.suspendDrawing(true);
}

void TTreeNodes::EndUpdate() noexcept {
    // An EndUpdate without its BeginUpdate does nothing, so the depth never falls below zero.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0)
        view_.suspendDrawing(false);
}
