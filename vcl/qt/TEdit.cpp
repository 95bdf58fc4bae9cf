// A single-line edit box without a length limit.
#include "vcl/TEdit.h"

#include "vcl/qt/EditControl.h"
#include "vcl/qt/QtString.h"

#include <limits>

// Qt's own edit box already selects its whole text when Tab or Shift+Tab brings the focus
// in, and only then; a click, a closing menu or a window coming back leaves the text alone.
TEdit::TEdit(TControl& parent) : TControl(new EditControl(parent.Widget())) {
    edit().setMaxLength(std::numeric_limits<int>::max());
}

QLineEdit& TEdit::edit() const {
    return static_cast<QLineEdit&>(*Widget());
}

String TEdit::Text() const {
    return fromQString(edit().text());
}

void TEdit::SetText(const String& text) {
    edit().setText(toQString(text));
}

// A screen reader names an edit box by its control name and reads its text as its value.
void TEdit::SetName(const String& name) {
    TControl::SetName(name);
    edit().setAccessibleName(toQString(name));
}

// Focus the program hands to an edit box selects its text, as focus arriving by Tab does.
void TEdit::SetFocus() {
    TControl::SetFocus();
    edit().selectAll();
}
