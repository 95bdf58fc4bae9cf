// A check box with its caption to the right of the box.
#pragma once

#include "vcl/TControl.h"

class QCheckBox;

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TControl& parent);

    void SetCaption(const String& caption) override;
    bool Checked() const;

private:
    QCheckBox& box() const;
};
