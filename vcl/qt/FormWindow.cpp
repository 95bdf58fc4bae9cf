// The window of a form.
#include "vcl/qt/FormWindow.h"

#include <QEvent>

FormWindow::FormWindow() {
    setAutoFillBackground(true);
    takeSchemeColours();
}

// A new scheme reaches the window as a change of its palette, in every colour but the one
// set here.
void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        takeSchemeColours();
}

void FormWindow::takeSchemeColours() {
    QPalette colours = palette();
    const QColor face = colours.color(QPalette::Button);
    if (colours.color(QPalette::Window) == face)
        return;
    colours.setColor(QPalette::Window, face);
    setPalette(colours);
}
