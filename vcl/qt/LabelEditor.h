// The in-place editor of a tree view's label: an edit box, Shift+F10 and all, in a thin frame
// around the label, as wide as its text needs, with the text selected when it opens.
#pragma once

#include "vcl/qt/EditControl.h"

class LabelEditor : public EditControl {
public:
    explicit LabelEditor(QWidget* parent);

    // Places the editor over a label whose box is at labelBox; it widens as the text grows,
    // up to the right edge of its parent.
    void placeOver(const QRect& labelBox);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitText();
    int labelWidth_ = 0;
};
