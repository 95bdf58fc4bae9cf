// A check box with its caption to the right of the box.
#include "vcl/TCheckBox.h"

#include "vcl/qt/CheckBoxControl.h"
#include "vcl/qt/QtString.h"

TCheckBox::TCheckBox(TControl& parent) : TControl(new CheckBoxControl(parent.Widget())) {
    QObject::connect(&box(), &QCheckBox::clicked, [this] { Click(); });
}

QCheckBox& TCheckBox::box() const {
    return static_cast<QCheckBox&>(*Widget());
}

void TCheckBox::SetCaption(const String& caption) {
    box().setText(toQString(caption));
}

bool TCheckBox::Checked() const {
    return box().isChecked();
}
