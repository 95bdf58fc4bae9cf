// Moving an entry with its subtree one place up or down among its siblings.
#include "model/Relinking.h"
#include "ui/Unit3.h"

#include <algorithm>

namespace {

// Suspends redrawing for as long as it lives, whichever way the move ends.
class TreeUpdate {
public:
    explicit TreeUpdate(TTreeNodes& nodes) : nodes_(nodes) { nodes_.BeginUpdate(); }
    ~TreeUpdate() { nodes_.EndUpdate(); }
    TreeUpdate(const TreeUpdate&) = delete;
    TreeUpdate& operator=(const TreeUpdate&) = delete;

private:
    TTreeNodes& nodes_;
};

// Rebuilds S as the node that createCopy makes, with S's subtree beneath it, then deletes S.
// Should a node fail, every node made so far goes, the links go back, and S stays. Once the
// copy is whole nothing can fail: the deletion cannot.
template <class CreateCopy>
void rebuild(TTreeNodes& nodes, TTreeNode* S, Relinking& links, CreateCopy createCopy) {
    TTreeNode* copy = nullptr;
    try {
        copy = createCopy(S->Text());
        copychildren(S, copy);
    } catch (...) {
        nodes.Delete(copy);
        links.undo();
        throw;
    }
    nodes.Delete(S);
}

} // namespace

// Positions and elements are found in one walk of the tree and one walk of the list; a
// separate walk for each, repeated for every move, is what made large trees slow.

void moveup(TTreeView* treeview) {
    TTreeNode* S = treeview->Selected();
    // The first node of the tree, and every first child, has no previous sibling.
    if (!S || !S->getPrevSibling())
        return;
    TTreeNode* R = S->getPrevSibling();
    TTreeNodes& nodes = *treeview->Items;
    const TreeUpdate update(nodes);

    const auto [rPosition, position, lastPosition] =
        positionsOf<3>(nodes, {R, S, lastDescendant(S)});
    // RLast ends R's run just before S's run; the element before R links into R's run.
    const auto [beforeR, RFirst, RLast, First, Last] = elementsAt<5>(
        {std::max(rPosition - 1, 0), rPosition, position - 1, position, lastPosition});
    z*& intoR = rPosition > 0 ? beforeR->next : head;

    Relinking links;
    links.set(intoR, First);
    links.set(RLast->next, Last->next);
    links.set(Last->next, RFirst);

    rebuild(nodes, S, links, [&](const String& text) { return nodes.Insert(R, text); });
}

void movedown(TTreeView* treeview) {
    TTreeNode* S = treeview->Selected();
    // The last node of the tree, and every last child, has no next sibling.
    if (!S || !S->getNextSibling())
        return;
    TTreeNode* T = S->getNextSibling();
    TTreeNodes& nodes = *treeview->Items;
    const TreeUpdate update(nodes);

    // T's run starts right after the end of S's run.
    const auto [position, lastPosition, tLastPosition] =
        positionsOf<3>(nodes, {S, lastDescendant(S), lastDescendant(T)});
    const auto [beforeS, First, Last, TFirst, TLast] = elementsAt<5>(
        {std::max(position - 1, 0), position, lastPosition, lastPosition + 1, tLastPosition});
    z*& intoS = position > 0 ? beforeS->next : head;

    Relinking links;
    links.set(intoS, TFirst);
    links.set(Last->next, TLast->next);
    links.set(TLast->next, First);

    rebuild(nodes, S, links, [&](const String& text) {
        TTreeNode* afterT = T->getNextSibling();
        return afterT ? nodes.Insert(afterT, text) : nodes.Add(T, text);
    });
}

void copychildren(TTreeNode* source, TTreeNode* target) {
    TTreeNodes& nodes = *Form1->TreeView1->Items;
    for (TTreeNode* child = source->getFirstChild(); child; child = source->GetNextChild(child)) {
        TTreeNode* copy = nodes.AddChild(target, child->Text());
        if (child->getFirstChild())
            copychildren(child, copy);
    }
}
