// Moving an entry with its subtree one place up or down among its siblings.
#include "ui/Relinking.h"
#include "ui/Unit3.h"

namespace {

// Rebuilds S as the node that createCopy makes, with S's subtree beneath it, then deletes S.
// Should a node fail, every node made so far goes, the links go back, and S stays.
template <class CreateCopy>
void rebuild(TTreeNodes& nodes, TTreeNode* S, Relinking& links, CreateCopy createCopy) {
    TTreeNode* copy = nullptr;
    try {
        copy = createCopy(S->Text());
        copychildren(S, copy);
    } catch (...) {
        nodes.Delete(copy);
        links.undo();
        nodes.EndUpdate();
        throw;
    }
    nodes.Delete(S);
    nodes.EndUpdate();
}

} // namespace

void moveup(TTreeView* treeview) {
    TTreeNode* S = treeview->Selected();
    if (!S || S->AbsoluteIndex() == 0 || (S->Parent() && S->Parent()->getFirstChild() == S))
        return;
    TTreeNode* R = S->getPrevSibling();
    TTreeNodes& nodes = *treeview->Items;
    nodes.BeginUpdate();

    const int position = S->AbsoluteIndex();
    z* First = Form1->search(position);
    z* Last = Form1->search(lastDescendant(S)->AbsoluteIndex());
    const int rPosition = R->AbsoluteIndex();
    z* RFirst = Form1->search(rPosition);
    z* RLast = Form1->search(position - 1);
    z*& intoR = rPosition > 0 ? Form1->search(rPosition - 1)->next : head;

    Relinking links;
    links.set(intoR, First);
    links.set(RLast->next, Last->next);
    links.set(Last->next, RFirst);

    rebuild(nodes, S, links, [&](const String& text) { return nodes.Insert(R, text); });
}

void movedown(TTreeView* treeview) {
    TTreeNode* S = treeview->Selected();
    if (!S)
        return;
    TTreeNodes& nodes = *treeview->Items;
    if (S->AbsoluteIndex() == nodes.Count() - 1 ||
        (S->Parent() && S->Parent()->GetLastChild() == S) || !S->getNextSibling())
        return;
    TTreeNode* T = S->getNextSibling();
    nodes.BeginUpdate();

    const int position = S->AbsoluteIndex();
    z* First = Form1->search(position);
    z* Last = Form1->search(lastDescendant(S)->AbsoluteIndex());
    z* TFirst = Form1->search(T->AbsoluteIndex());
    z* TLast = Form1->search(lastDescendant(T)->AbsoluteIndex());
    z*& intoS = position > 0 ? Form1->search(position - 1)->next : head;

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
