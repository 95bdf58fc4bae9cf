// Base of every window and control.
#include "vcl/TControl.h"

#include "vcl/QtString.h"
#include "vcl/TApplication.h"

#include <QWidget>

// Keeps the name itself and passes place, size and focus on to the one Qt widget it owns, which
// holds them.
TControl::TControl(QWidget* widget) : widget_(widget) {}

TControl::~TControl() = default;

void TControl::SetName(const String& name) {
    name_ = name;
    widget_->setObjectName(toQString(name));
}

int TControl::Left() const {
    return widget_->x();
}
int TControl::Top() const {
    return widget_->y();
}
int TControl::Width() const {
    return widget_->width();
}
int TControl::Height() const {
    return widget_->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

// A control that shows no text of its own ignores its caption; the others override this.
void TControl::SetCaption(const String&) {}

void TControl::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
    return widget_->hasFocus();
}

void TControl::Click() {
    // Dispatch is noexcept, so nothing a handler throws can unwind into the Qt signal behind the
    // click.
    Application->Dispatch(OnClick, this);
}
