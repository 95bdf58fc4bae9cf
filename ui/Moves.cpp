// Moving an entry with its subtree one place up or down among its siblings.
#include "model/Relinking.h"
#include "ui/Unit3.h"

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

void moveup(TTreeView* treeview) {
    TTreeNode* S = treeview->Selected();
    // The first node of the tree, and every first child, has no previous sibling.
    if (!S || !S->getPrevSibling())
        return;
    TTreeNode* R = S->getPrevSibling();
    TTreeNodes& nodes = *treeview->Items;
    const TreeUpdate update(nodes);

    TTreeNode* L = lastDescendant(S);
    z* const First = Form1->search(S->AbsoluteIndex());
    z* const Last = Form1->search(L->AbsoluteIndex());
    // R's run ends with the node just before S, R's last descendant.
    const int rPosition = R->AbsoluteIndex();
    z* const RFirst = Form1->search(rPosition);
    z* const RLast = Form1->search(S->GetPrev()->AbsoluteIndex());
    z*& intoR = rPosition > 0 ? Form1->search(R->GetPrev()->AbsoluteIndex())->next : head;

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

    const int position = S->AbsoluteIndex();
    z* const First = Form1->search(position);
    z* const Last = Form1->search(lastDescendant(S)->AbsoluteIndex());
    z* const TFirst = Form1->search(T->AbsoluteIndex());
    z* const TLast = Form1->search(lastDescendant(T)->AbsoluteIndex());
    z*& intoS = position > 0 ? Form1->search(S->GetPrev()->AbsoluteIndex())->next : head;

    Relinking links;
    links.set(intoS, TFirst);
    links.set(Last->next, TLast->next);
    links.set(TLast->next, First);

    rebuild(nodes, S, links, [&](const String& text) {
        TTreeNode* afterT = T->getNextSibling();
        return afterT ? nodes.Insert(afterT, text) : nodes.Add(T, text);
    });
}

// Each child is copied, then its own children, before its next sibling, in the order a call for
// each level would make them; but the way back up follows the parents, so that a subtree of any
// depth is copied in the same little stack.
void copychildren(TTreeNode* source, TTreeNode* target) {
    TTreeNodes& nodes = *Form1->TreeView1->Items;
    // The copy of `child`'s parent: where child's copy goes.
    TTreeNode* under = target;
    for (TTreeNode* child = source->getFirstChild(); child;) {
        TTreeNode* copy = nodes.AddChild(under, child->Text());
        if (child->getFirstChild()) {
            child = child->getFirstChild();
            under = copy;
            continue;
        }
        while (!child->getNextSibling()) {
            child = child->Parent();
            if (child == source)
                return;
            under = under->Parent();
        }
        child = child->getNextSibling();
    }
}
