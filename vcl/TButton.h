// A push button that is never a default or cancel button: Enter and Esc press nothing.
#pragma once

#include "vcl/TControl.h"

class QPushButton;

class TButton : public TControl {
public:
    explicit TButton(TControl& parent);

    void SetCaption(const String& caption) override;

private:
    QPushButton& button() const;
};
