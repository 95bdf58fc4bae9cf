// The tree view under a real pointer, on an X server with a window manager: the pointer is
// moved and its button pressed by xdotool, as a user's hand would, so that the window
// system's own enter, leave, motion and double-click events reach the window. What the
// offscreen platform cannot show: the tip over a label cut by the view's edge, a press held
// while the pointer moves, and clicks told apart by the time between them.
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStyleHints>

namespace {

constexpr int doubleClickInterval = 500;

// Runs xdotool with these arguments; fails the test when it does not run.
bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Moves the pointer and waits until the server has it there, and the window its events.
bool movePointerTo(const QPoint& global) {
    if (!xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())}))
        return false;
    const bool there = QTest::qWaitFor([&] { return QCursor::pos() == global; }, 5000);
    QCoreApplication::processEvents();
    return there;
}

QLabel* shownTip() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* tip = qobject_cast<QLabel*>(top);
            tip && tip->isVisible() && tip->windowType() == Qt::ToolTip)
            return tip;
    }
    return nullptr;
}

} // namespace

class PointerTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();

    void aCutLabelShowsWholeInATipThatStays();
    void aWholeLabelShowsNoTip();
    void aPressHeldWhileThePointerMovesChangesNothing();
    void clicksOnTheSelectedLabelAreToldApartByTheirInterval_data();
    void clicksOnTheSelectedLabelAreToldApartByTheirInterval();

private:
    TreeControl* tree() const { return &window->tree(); }
    QPoint globalOnLabel(const QString& label, int x = 4) const {
        const QRect cell = tree()->rowRect(*window->node(label));
        return tree()->viewport()->mapToGlobal(cell.topLeft() + QPoint(x, cell.height() / 2));
    }
    QString selectedLabel() const {
        TTreeNode* node = (*window)->TreeView1->Selected();
        return node ? toQ(node->Text()) : QString();
    }
    bool editing() const {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && tree()->isAncestorOf(editor);
    }
    bool activated() const;
};

void PointerTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X server: tests/under_x11.sh runs this");
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
}

// The window manager grants activation; on a busy machine it has let a request pass, so the
// test asks again each second, as a user would click again.
bool PointerTest::activated() const {
    for (int second = 0; second < 30; ++second) {
        (*window)->Widget()->activateWindow();
        if (QTest::qWaitForWindowActive((*window)->Widget(), 1000))
            return true;
    }
    return false;
}

void PointerTest::aCutLabelShowsWholeInATipThatStays() {
    QVERIFY(activated());
    const QString label = QStringLiteral("a label far too long for the view ") + QString(60, u'w');
    window->build(QStringLiteral("short,") + label);
    window->select("short");
    QCoreApplication::processEvents();
    const QPoint pointer = globalOnLabel(label, 40);
    QVERIFY(tree()->viewport()->rect().contains(tree()->viewport()->mapFromGlobal(pointer)));

    QVERIFY(movePointerTo(pointer));
    WAIT_VERIFY2_WITH_TIMEOUT(shownTip(), "no tip over the cut label", 5000);
    QLabel* tip = shownTip();
    QCOMPARE(tip->text(), label);
    // At the label's own place, on one line.
    const QRect cell = tree()->rowRect(*window->node(label));
    const QPoint labelAt = tree()->viewport()->mapToGlobal(cell.topLeft());
    QVERIFY2(qAbs(tip->x() - labelAt.x()) <= 2 && qAbs(tip->y() - labelAt.y()) <= 2,
             qPrintable(QStringLiteral("tip at %1,%2, label at %3,%4")
                            .arg(tip->x())
                            .arg(tip->y())
                            .arg(labelAt.x())
                            .arg(labelAt.y())));
    QVERIFY(tip->height() <= cell.height() + 2);

    // It stays while the pointer rests, and while it moves along the label.
    QTest::qWait(1500);
    QVERIFY2(shownTip(), "the tip went while the pointer rested on the label");
    QVERIFY(movePointerTo(pointer + QPoint(20, 0)));
    QTest::qWait(300);
    QVERIFY2(shownTip(), "the tip went as the pointer moved along the label");

    // A click on it reaches the node beneath.
    QVERIFY(xdotool({"click", "1"}));
    WAIT_COMPARE(selectedLabel(), label);
    WAIT_VERIFY(!shownTip());
}

void PointerTest::aWholeLabelShowsNoTip() {
    QVERIFY(activated());
    window->build("short,other");
    QCoreApplication::processEvents();
    QVERIFY(movePointerTo(globalOnLabel("short")));
    QTest::qWait(1500);
    QVERIFY(!shownTip());
}

void PointerTest::aPressHeldWhileThePointerMovesChangesNothing() {
    QVERIFY(activated());
    QStringList labels;
    for (int i = 0; i < 30; ++i)
        labels << QStringLiteral("r%1").arg(i);
    window->build(labels.join(u','));
    window->select("r0");
    QCoreApplication::processEvents();
    const QPoint bottomEdge =
        tree()->viewport()->mapToGlobal(QPoint(6, tree()->viewport()->height() - 1));

    QVERIFY(movePointerTo(globalOnLabel("r2")));
    QVERIFY(xdotool({"mousedown", "1"}));
    WAIT_COMPARE(selectedLabel(), "r2");
    QVERIFY(movePointerTo(globalOnLabel("r5")));
    QVERIFY(movePointerTo(bottomEdge));
    QVERIFY(movePointerTo(bottomEdge + QPoint(0, 40)));
    QTest::qWait(500);
    QCOMPARE(selectedLabel(), "r2");
    QCOMPARE(tree()->verticalScrollBar()->value(), 0);
    QVERIFY(xdotool({"mouseup", "1"}));
    QTest::qWait(doubleClickInterval + 100);
    QCOMPARE(selectedLabel(), "r2");
    QCOMPARE(tree()->verticalScrollBar()->value(), 0);
    QVERIFY(!editing());
}

// clang-format off
void PointerTest::clicksOnTheSelectedLabelAreToldApartByTheirInterval_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("apart");
    QTest::addColumn<bool>("edits");
    QTest::addColumn<bool>("expanded");

    QTest::newRow("one click: an edit once the interval passes") << 1 << 0 << true << false;
    QTest::newRow("0.1 s apart: a double-click toggles") << 2 << 100 << false << true;
    QTest::newRow("0.3 s apart: a double-click toggles") << 2 << 300 << false << true;
    QTest::newRow("past the interval: an edit") << 2 << doubleClickInterval + 150 << true << false;
}
// clang-format on

void PointerTest::clicksOnTheSelectedLabelAreToldApartByTheirInterval() {
    QFETCH(int, clicks);
    QFETCH(int, apart);
    QFETCH(bool, edits);
    QFETCH(bool, expanded);

    QVERIFY(activated());
    window->build("A(B),D");
    window->select("A");
    (*window)->TreeView1->Widget()->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(movePointerTo(globalOnLabel("A")));
    // Long after any click before.
    QTest::qWait(doubleClickInterval + 100);

    QVERIFY(xdotool(
        {"click", "--repeat", QString::number(clicks), "--delay", QString::number(apart), "1"}));
    QTest::qWait(doubleClickInterval + 300);
    QCOMPARE(editing(), edits);
    QCOMPARE(window->node("A")->Expanded(), expanded);
    if (edits)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(treeShape(*(*window)->TreeView1), "A(B),D");
}

TREELIST_TEST_MAIN(PointerTest)
#include "tst_pointer.moc"
