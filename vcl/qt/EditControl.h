// The edit box: Qt's single-line edit, with Shift+F10 opening its context menu at the caret,
// as the Menu key does.
#pragma once

#include <QLineEdit>

class EditControl : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
