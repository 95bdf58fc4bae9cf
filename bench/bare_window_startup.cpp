// The baseline: a bare Qt window of the same client size with one label, its caption the
// program's own, ended once first painted.
#include "ExposeProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installExposeProbe();
    QWidget window;
    window.resize(397, 209);
    QLabel label(QStringLiteral("Компонент TTreeview и динамические структуры"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
