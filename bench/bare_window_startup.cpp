// The baseline: a bare Qt window of the same client size, ended at its first expose.
#include "ExposeProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installExposeProbe();
    QWidget window;
    window.resize(397, 209);
    window.show();
    return QApplication::exec();
}
