// The base of the window tests: a fresh window for each test function, and a check after each
// that the tree control shows exactly the rows its nodes ask for and that no record outlived
// the window that held it.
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
        if (window) {
            const QString violation = layoutViolation(*(*window)->TreeView1);
            QVERIFY2(violation.isEmpty(), qPrintable(violation));
        }
        window.reset();
        QVERIFY2(liveRecords() == 0, "records outlived their window");
    }

protected:
    std::optional<TestWindow> window;
};
