// Ends the process once a window has been first exposed and painted, so that the time a
// start-up takes can be measured from outside, from process start to the first frame: the
// expose paints the window then and there, and the exit waits its turn behind it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <cstdlib>

class ExposeProbe : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

inline void installExposeProbe() {
    static ExposeProbe probe;
    QCoreApplication::instance()->installEventFilter(&probe);
}
