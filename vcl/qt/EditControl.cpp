// The edit box.
#include "vcl/qt/EditControl.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

// Turns Shift+F10, with no other modifier held, into a keyboard context-menu event at the caret's
// centre; other keys go to QLineEdit.
void EditControl::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F10 || event->modifiers() != Qt::ShiftModifier) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QPoint caret = cursorRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret));
    contextMenuEvent(&menu);
}
