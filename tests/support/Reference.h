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

class Reference {
public:
    int count() const;
    // The commands. A position is a pre-order position; -1 stands for nothing selected.
    void add(int selected, bool subItem, const EditTexts& edits);
    void remove(int selected);
    void moveUp(int selected);
    void moveDown(int selected);
    void rename(int position, const QString& label);

    // Where the window's tree or the list differ from this account, or an empty string.
    QString mismatch(const TTreeView& view) const;

private:
    struct Place {
        std::vector<ReferenceEntry>* siblings;
        std::size_t index;
        int depth;
    };
    Place locate(int position);

    std::vector<ReferenceEntry> roots_;
    // Whether the blank element made at start-up is still unused.
    bool blank_ = true;
};
