// The program's window: five edit boxes, the tree of entries and the commands that change
// the tree and the entry list together.
#pragma once

#include "model/entrylist.h"
#include "vcl/TButton.h"
#include "vcl/TCheckBox.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TTreeView.h"

class TForm1 : public TForm {
public:
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;
    TEdit* Edit5 = nullptr;
    TButton* Button1 = nullptr;
    TTreeView* TreeView1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;

    // Adds an entry from the edit boxes after the selected one, or beneath it as its last
    // child when "Подпункт" is ticked.
    void Button1Click(TObject* Sender);
    // The element at position n of the list.
    z* search(int n);
    // The number of ancestors of a node.
    int level(TTreeNode* node);
    // Starts the list with one blank element, which the first entry fills.
    void FormCreate(TObject* Sender);
    // Deletes the selected entry with its whole subtree.
    void Button2Click(TObject* Sender);
    // Moves the selected entry one place up among its siblings.
    void Button3Click(TObject* Sender);
    // Moves the selected entry one place down among its siblings.
    void Button4Click(TObject* Sender);

    TForm1();
    // The list goes with the window that started it.
    ~TForm1() override;

    static const TFormDescription<TForm1> Description;

private:
    void addFirstEntry();
    template <class CreateNode> void addAfter(z* P, CreateNode createNode);
    void copyEditsInto(list& entry) const;
};

extern TForm1* Form1;

// Move the selected entry of treeview, with its subtree, one place up or down among its
// siblings: three links change in the list, and the entry's nodes are rebuilt in the new place.
void moveup(TTreeView* treeview);
void movedown(TTreeView* treeview);
// Recreates the children of source, with their subtrees and current labels, under target.
void copychildren(TTreeNode* source, TTreeNode* target);
