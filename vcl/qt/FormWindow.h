// The window of a form: filled with the colour scheme's button face, as the classic form is,
// and following the scheme when the desktop changes it while the window is open.
#pragma once

#include <QWidget>

class FormWindow : public QWidget {
public:
    FormWindow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void takeSchemeColours();
};
