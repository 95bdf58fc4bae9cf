// A push button that is never a default or cancel button.
#include "vcl/TButton.h"

#include "vcl/QtString.h"

#include <QPushButton>

TButton::TButton(TControl& parent) : TControl(new QPushButton(parent.Widget())) {
    button().setAutoDefault(false);
    button().setDefault(false);
    QObject::connect(&button(), &QPushButton::clicked, [this] { Click(); });
}

QPushButton& TButton::button() const {
    return static_cast<QPushButton&>(*Widget());
}

void TButton::SetCaption(const String& caption) {
    button().setText(toQString(caption));
}
