// A single-line edit box without a length limit.
#include "vcl/TEdit.h"

#include "vcl/QtString.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <limits>

namespace {

// Selects its whole text when the keyboard brings the focus in, as a desktop edit box does;
// a click places the cursor instead.
class AutoSelectLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason)
            selectAll();
    }
};

} // namespace

TEdit::TEdit(TControl& parent) : TControl(new AutoSelectLineEdit(parent.Widget())) {
    edit().setMaxLength(std::numeric_limits<int>::max());
    // A screen reader speaks an edit box as what it holds; an empty one by its control name.
    QObject::connect(&edit(), &QLineEdit::textChanged, [this](const QString& text) {
        edit().setAccessibleName(text.isEmpty() ? toQString(Name()) : text);
    });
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
