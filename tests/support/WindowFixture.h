// The base of the window tests: a fresh window for each test function, and a check after each
// that no record outlived the window that held it.
#pragma once

#include "TestWindow.h"

#include <QObject>
#include <QTest>

#include <optional>

class WindowFixture : public QObject {
    Q_OBJECT

private slots:
    void init() { window.emplace(); }
    void cleanup() {
        window.reset();
        QVERIFY2(liveRecords() == 0, "records outlived their window");
    }

protected:
    std::optional<TestWindow> window;
};
