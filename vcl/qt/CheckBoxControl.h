// The check box as the platform's control window is one: a click anywhere in its rectangle
// ticks it, where Qt's own box takes clicks on its indicator and caption alone (15 of the 17
// rows of a 65 x 17 box).
#pragma once

#include <QCheckBox>

class CheckBoxControl : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
