// A single-line edit box without a length limit.
#pragma once

#include "vcl/TControl.h"

class QLineEdit;

class TEdit : public TControl {
public:
    explicit TEdit(TControl& parent);

    String Text() const;
    void SetText(const String& text);
    void SetCaption(const String& caption) override { SetText(caption); }
    void SetName(const String& name) override;
    // Moves the focus here and selects the whole text, ready to be typed over.
    void SetFocus() override;

private:
    QLineEdit& edit() const;
};
