// Base of every window and control.
#include "vcl/TControl.h"

#include "vcl/TApplication.h"
#include "vcl/qt/QtString.h"

#include <QWidget>

TControl::TControl(QWidget* widget) : widget_(widget) {}

TControl::~TControl() = default;

void TControl::SetName(const String& name) {
    name_ = name;
    widget_->setObjectName(toQString(name));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

// Does nothing here, so that TForm::Adopt can hand a caption to a control that shows none.
void TControl::SetCaption(const String&) {}

void TControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

void TControl::Click() {
    // Dispatch ignores an empty handler and reports what a handler throws, so no exception passes
    // back into Qt's signal.
    Application->Dispatch(OnClick, this);
}
