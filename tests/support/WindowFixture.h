// The base of the window tests: a fresh window for each test function, and a check after each
// that no record outlived the window that held it. A fixture that watches the model has Qt's
// model tester check the tree view's model after every change the test makes.
#pragma once

#include "TestWindow.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <QTest>

#include <optional>

class WindowFixture : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window.emplace();
        if (watchesModel_)
            watchModel();
    }
    void cleanup() {
        // The tester goes first: it would question the model while the view takes it down.
        stopWatchingModel();
        window.reset();
        QVERIFY2(liveRecords() == 0, "records outlived their window");
    }

protected:
    explicit WindowFixture(bool watchesModel = false) : watchesModel_(watchesModel) {}

    void watchModel() {
        auto* view = static_cast<QAbstractItemView*>((*window)->TreeView1->Widget());
        modelTester_ = new QAbstractItemModelTester(
            view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, view);
    }
    // For a test of trees far larger than the tester's checks of every change can keep up with.
    void stopWatchingModel() { delete modelTester_.data(); }

    std::optional<TestWindow> window;

private:
    const bool watchesModel_;
    QPointer<QAbstractItemModelTester> modelTester_;
};
