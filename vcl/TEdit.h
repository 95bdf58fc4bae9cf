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

private:
    QLineEdit& edit() const;
};
