// The program's window and its commands.
#include "ui/Unit3.h"

#include <cassert>
#include <utility>

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    Realise(*this, Description);
}

TForm1::~TForm1() {
    freeList();
}

void TForm1::Button1Click(TObject*) {
    TTreeNodes& nodes = *TreeView1->Items;
    if (!TreeView1->Selected() && nodes.Count() > 0)
        TreeView1->SetSelected(nodes.Item(nodes.Count() - 1));
    TTreeNode* S = TreeView1->Selected();
    if (!S) {
        addFirstEntry();
        return;
    }
    if (CheckBox1->Checked()) {
        z* P = search(lastDescendant(S)->AbsoluteIndex());
        addAfter(P, [&](const String& text) { return nodes.AddChild(S, text); });
    } else if (TTreeNode* T = S->getNextSibling()) {
        z* P = search(T->AbsoluteIndex() - 1);
        addAfter(P, [&](const String& text) { return nodes.Insert(T, text); });
    } else {
        z* P = search(lastDescendant(S)->AbsoluteIndex());
        addAfter(P, [&](const String& text) { return nodes.Add(S, text); });
    }
}

// The first entry of an empty tree fills the blank element, or a new one when every entry
// was deleted before. Should its node fail, the list goes back to what it was; nothing
// after the node can fail.
void TForm1::addFirstEntry() {
    const bool allocated = head == nullptr;
    if (allocated)
        head = new z;
    head->next = nullptr;
    TTreeNode* node = nullptr;
    try {
        copyEditsInto(*head);
        reserveLevelText(*head, 0);
        node = TreeView1->Items->Add(nullptr, head->text1);
    } catch (...) {
        if (allocated) {
            delete head;
            head = nullptr;
        } else {
            // Swapped out, the texts copied so far are freed with their storage.
            list blank;
            std::swap(static_cast<list&>(*head), blank);
        }
        throw;
    }
    writeLevelText(*head, level(node));
}

// Links a new element N after P, fills it and creates its node. Should the node fail, N is
// unlinked and freed, so that no record is left without its node. Creating the node is the
// last step that can fail: the depth then goes into room made for it beforehand.
template <class CreateNode> void TForm1::addAfter(z* P, CreateNode createNode) {
    z* N = new z;
    N->next = P->next;
    P->next = N;
    TTreeNode* node = nullptr;
    try {
        copyEditsInto(*N);
        reserveLevelText(*N, TreeView1->Items->Count());
        node = createNode(N->text1);
    } catch (...) {
        P->next = N->next;
        delete N;
        throw;
    }
    writeLevelText(*N, level(node));
}

void TForm1::copyEditsInto(list& entry) const {
    entry.text1 = Edit1->Text();
    entry.text2 = Edit2->Text();
    entry.text3 = Edit3->Text();
    entry.text4 = Edit4->Text();
    entry.text5 = Edit5->Text();
}

z* TForm1::search(int n) {
    return elementAt(n);
}

int TForm1::level(TTreeNode* node) {
    return depth(node);
}

void TForm1::FormCreate(TObject*) {
    assert(!head && "FormCreate: the list has a head already; one window holds one list");
    head = new z;
    head->next = nullptr;
}

void TForm1::Button2Click(TObject*) {
    TTreeNode* S = TreeView1->Selected();
    if (!S)
        return;
    TTreeNode* L = lastDescendant(S);
    z* const Last = search(L->AbsoluteIndex());
    const int position = S->AbsoluteIndex();
    z* const First = search(position);
    z* const Before = position > 0 ? search(position - 1) : nullptr;
    z* const After = Last->next;
    freeRun(First, Last);
    (Before ? Before->next : head) = After;
    TreeView1->Items->Delete(S);
}

void TForm1::Button3Click(TObject*) {
    moveup(Form1->TreeView1);
}

void TForm1::Button4Click(TObject*) {
    movedown(Form1->TreeView1);
}
