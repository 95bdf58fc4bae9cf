// Ends the process as soon as a window is first exposed, so that the time a start-up takes
// can be measured from outside, from process start to the first frame.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdlib>

class ExposeProbe : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            std::_Exit(0);
        return false;
    }
};

inline void installExposeProbe() {
    static ExposeProbe probe;
    QCoreApplication::instance()->installEventFilter(&probe);
}
