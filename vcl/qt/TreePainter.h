// Draws the rows of a tree control that lie in part of its viewport, as the classic control
// draws them: dotted lines joining each node to its parent and siblings, a boxed + or - before
// each node with children, and the label, never cut short, with the selection and the focus
// mark on the label alone. Only the rows in sight are read, and of their ancestors only those
// whose lines are in sight. Private to the layer.
#pragma once

#include <QBrush>
#include <QColor>
#include <QRect>

#include <vector>

class DevicePixels;
class QPainter;
class TTreeNode;
class TreeControl;

class TreePainter {
public:
    TreePainter(const TreeControl& control, QPainter& painter)
        : control_(control), painter_(painter) {}

    void paint(const QRect& area);

private:
    // What a column of a row holds: the row's own node (item) or an ancestor's line; a line up
    // to the row above, one on down, a box, open or closed.
    struct Branch {
        bool item;
        bool joinedAbove;
        bool goesOn;
        bool children;
        bool open;
    };
    void paintBranches(const TTreeNode& node, int y);
    void paintBranch(const DevicePixels& pixels, const QRect& column, const Branch& branch);
    void paintLabel(const TTreeNode& node, const QRect& cell);

    const TreeControl& control_;
    QPainter& painter_;
    int origin_ = 0;
    QColor lineColour_;
    QBrush dots_;
    // The levels whose columns of indentation lie in the area, and for each whether the row's
    // ancestor on that level has a sibling after it, so that its line runs on down.
    int firstLevel_ = 0;
    int lastLevel_ = -1;
    std::vector<bool> linesGoOn_;
};
