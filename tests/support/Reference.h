// An independent account of what the window must hold after any sequence of commands: the
// tree as plain nested vectors of values, each entry with its label and its record. The
// commands here follow the program's rules on this simple structure, so that comparing the
// two after every command shows any drift between the window's tree and its list.
#pragma once

#include "ui/Unit3.h"

#include <QString>

#include <array>
#include <vector>

struct ReferenceEntry {
    QString label;
    // text1 to text5, then leveltext.
    std::array<QString, 6> record;
    std::vector<ReferenceEntry> children;
};

using EditTexts = std::array<QString, 5>;

// The selection follows the tree control's rules: a deleted or moved node hands it to its
// next sibling, else its parent, else its previous sibling; a collapsed node takes it from
// its subtree; the focus coming into the tree with nothing selected selects the first row,
// for every row of the tree is taken to show.
class Reference {
public:
    int count() const;
    // The selected position, or -1 for nothing selected.
    int selected() const { return selected_; }
    // Selecting by hand; -1 clears the selection.
    void select(int position) { selected_ = position; }

    // The commands, on whatever is selected.
    void add(bool subItem, const EditTexts& edits);
    void remove();
    void moveUp();
    void moveDown();
    // Editing a label in place selects its node first.
    void rename(int position, const QString& label);
    void collapse(int position);

    // The entries at the top level, and the position of one of them.
    int topLevelCount() const { return int(roots_.size()); }
    int topLevelPosition(int index) const;
    // The position of an entry's parent, or -1 at the top level.
    int parentOf(int position) { return locate(position).parent; }

    // The keyboard focus: a button pressed takes it from the tree. Coming into the tree, it
    // selects the first row when nothing is selected, unless a right click brought it.
    void focusElsewhere() { treeFocused_ = false; }
    void focusTree(bool selectsIfNoneSelected);

    // Where the window's tree or the list differ from this account, or an empty string.
    QString mismatch(const TTreeView& view) const;

private:
    struct Place {
        std::vector<ReferenceEntry>* siblings;
        std::size_t index;
        int depth;
        // Positions: the entry's, its parent's (-1 at top level), and of its previous
        // sibling (-1 for a first child).
        int position;
        int parent;
        int previous;
        // How many entries the entry's subtree holds, the entry included.
        int size;
    };
    Place locate(int position);

    std::vector<ReferenceEntry> roots_;
    int selected_ = -1;
    bool treeFocused_ = false;
    // Whether the blank element made at start-up is still unused.
    bool blank_ = true;
};
