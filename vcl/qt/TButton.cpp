// A push button that is never a default or cancel button.
#include "vcl/TButton.h"

#include "vcl/qt/QtString.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Enter presses the focused button, as Space does; neither reaches the window, so Enter and
// Esc elsewhere still press nothing.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QPushButton::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!event->isAutoRepeat())
            click();
    }
};

} // namespace

TButton::TButton(TControl& parent) : TControl(new PushButton(parent.Widget())) {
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
