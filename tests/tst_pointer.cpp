// The window under real input, on an X server with a window manager: the pointer is moved, its
// button pressed and keys typed by xdotool, as a user's hand would, so that the window system's
// own enter, leave, motion, double-click and key events reach the window. What the offscreen
// platform cannot show: the tip over a label cut by the view's edge, what a press on it does and
// when it goes, a press held while the pointer moves, clicks told apart by the time between
// them, and the keys that open an edit box's context menu.
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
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
    const bool there = QTest::qWaitFor([&] { return QCursor::pos() == global; }, waitLimit);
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
    void aTipPassesThePointerOnToItsLabel_data();
    void aTipPassesThePointerOnToItsLabel();
    void theTipGoesWhenThePointerLeavesItsRow_data();
    void theTipGoesWhenThePointerLeavesItsRow();
    void aTipKeepsTheClassicTimes_data();
    void aTipKeepsTheClassicTimes();
    void keysOpenAnEditBoxMenuAtTheCaret_data();
    void keysOpenAnEditBoxMenuAtTheCaret();
    void theLabelEditorsOwnMenuEndsNoEdit();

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
    // Builds a tree with a label cut by the view's edge, below a short one, and shows its tip.
    // What went wrong, or an empty text.
    QString showCutLabelsTip(bool selected);
    QWidget* control(const char* name) const {
        return (*window)->Widget()->findChild<QWidget*>(QString::fromLatin1(name));
    }
};

QString cutLabel() {
    return QStringLiteral("a label far too long for the view ") + QString(60, u'w');
}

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
    WAIT_VERIFY2_WITH_TIMEOUT(shownTip(), "no tip over the cut label", waitLimit);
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

    // A click on it reaches the node beneath, and the tip stays over the label it shows.
    QVERIFY(xdotool({"click", "1"}));
    WAIT_COMPARE(selectedLabel(), label);
    QTest::qWait(300);
    QVERIFY2(shownTip(), "the tip went at a click on it");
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
    if (edits) {
        WAIT_VERIFY(editing());
    } else {
        QTest::qWait(doubleClickInterval + 300);
        QVERIFY(!editing());
    }
    QCOMPARE(window->node("A")->Expanded(), expanded);
    if (edits)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(treeShape(*(*window)->TreeView1), "A(B),D");
}

QString PointerTest::showCutLabelsTip(bool selected) {
    if (!activated())
        return QStringLiteral("the window was never activated");
    window->build("short," + cutLabel() + "(child),last");
    window->select(selected ? cutLabel() : QStringLiteral("short"));
    tree()->setFocus();
    QCoreApplication::processEvents();
    // Long after any click before, and from elsewhere: a tip comes only after the pointer moves.
    QTest::qWait(doubleClickInterval + 100);
    if (!movePointerTo(globalOnLabel("short")))
        return QStringLiteral("the pointer did not get to the short label");
    // A window manager that places the window late moves the label after the pointer went to
    // where it was: the pointer goes to where the label is now, until its tip comes.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < waitLimit) {
        const QPoint onLabel = globalOnLabel(cutLabel(), 40);
        if (QCursor::pos() != onLabel && !movePointerTo(onLabel))
            return QStringLiteral("the pointer did not get to the cut label");
        if (QTest::qWaitFor([] { return shownTip() != nullptr; }, 4 * doubleClickInterval))
            return {};
    }
    return QStringLiteral("no tip came over the cut label");
}

// clang-format off
// Pressed, clicked or double-clicked, the tip does what its label beneath does, in the same
// time: only a press on a label selects; a click on the selected label edits once the
// double-click interval has passed; a double-click toggles and edits nothing.
void PointerTest::aTipPassesThePointerOnToItsLabel_data() {
    QTest::addColumn<bool>("selectedBefore");
    // 0 for a press held, then released.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("edits");
    QTest::addColumn<bool>("expanded");

    QTest::newRow("a press over an unselected label selects at once") << false << 0 << false << false;
    QTest::newRow("a click over an unselected label selects") << false << 1 << false << false;
    QTest::newRow("a double-click over an unselected label toggles") << false << 2 << false << true;
    QTest::newRow("a press held over the selected label edits once released") << true << 0 << true << false;
    QTest::newRow("a click over the selected label edits after the interval") << true << 1 << true << false;
    QTest::newRow("a double-click over the selected label toggles, edits nothing") << true << 2 << false << true;
}
// clang-format on

void PointerTest::aTipPassesThePointerOnToItsLabel() {
    QFETCH(bool, selectedBefore);
    QFETCH(int, clicks);
    QFETCH(bool, edits);
    QFETCH(bool, expanded);

    const QString shown = showCutLabelsTip(selectedBefore);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    if (clicks == 0) {
        QVERIFY(xdotool({"mousedown", "1"}));
        WAIT_COMPARE(selectedLabel(), cutLabel());
        // Held past the interval: a press alone edits nothing; its release decides.
        QTest::qWait(doubleClickInterval + 200);
        QVERIFY(!editing());
        QVERIFY(xdotool({"mouseup", "1"}));
    } else {
        QVERIFY(xdotool({"click", "--repeat", QString::number(clicks), "--delay", "100", "1"}));
        WAIT_COMPARE(selectedLabel(), cutLabel());
    }
    if (edits) {
        WAIT_VERIFY(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        QTest::qWait(doubleClickInterval + 300);
        QVERIFY(!editing());
    }
    QCOMPARE(window->node(cutLabel())->Expanded(), expanded);
    QCOMPARE(treeShape(*(*window)->TreeView1), "short," + cutLabel() + "(child),last");
}

// clang-format off
// The tip goes as soon as the pointer is over neither the tip nor its label's row, wherever it
// went: in one jump, by way of the tip's own part beyond the view, or gliding along the tip to
// past its end.
void PointerTest::theTipGoesWhenThePointerLeavesItsRow_data() {
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<bool>("stays");

    QTest::newRow("along the tip, past the view's edge") << "" << "past the view" << true;
    QTest::newRow("onto the row's indentation") << "" << "indentation" << true;
    QTest::newRow("onto the row below") << "" << "row below" << false;
    QTest::newRow("onto the tree's empty space") << "" << "empty space" << false;
    QTest::newRow("onto an edit box") << "" << "edit box" << false;
    QTest::newRow("onto a button") << "" << "button" << false;
    QTest::newRow("out of the window") << "" << "outside" << false;
    QTest::newRow("onto the tip beyond the view, then onto an edit box") << "the tip" << "edit box" << false;
    QTest::newRow("onto the tip beyond the view, then out of the window") << "the tip" << "outside" << false;
    QTest::newRow("onto the tip beyond the view, then back onto the row") << "the tip" << "indentation" << true;
    QTest::newRow("gliding along the tip past its end, out of the window") << "a glide" << "past the tip" << false;
}
// clang-format on

void PointerTest::theTipGoesWhenThePointerLeavesItsRow() {
    QFETCH(QString, via);
    QFETCH(QString, onto);
    QFETCH(bool, stays);

    const QString shown = showCutLabelsTip(false);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    // Shown again under a long interval, the tip cannot go by itself while the test waits: only
    // the pointer leaving its row takes it away.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(10 * waitLimit);
    const auto restore = qScopeGuard(
        [] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval); });
    tree()->tips().showFor(*window->node(cutLabel()));
    QWidget* view = tree()->viewport();
    const QRect row = tree()->rowRect(*window->node(cutLabel()));
    const QRect frame = (*window)->Widget()->frameGeometry();
    const QRect tip = shownTip()->geometry();
    const QPoint beyondTheView = view->mapToGlobal(QPoint(view->width() + 30, row.center().y()));
    QPoint target;
    if (onto == u"past the view")
        target = beyondTheView;
    else if (onto == u"indentation")
        target = view->mapToGlobal(QPoint(2, row.center().y()));
    else if (onto == u"row below")
        target = globalOnLabel("last");
    else if (onto == u"empty space")
        target = view->mapToGlobal(QPoint(view->width() / 2, view->height() - 4));
    else if (onto == u"edit box")
        target = control("Edit1")->mapToGlobal(control("Edit1")->rect().center());
    else if (onto == u"button")
        target = control("Button1")->mapToGlobal(control("Button1")->rect().center());
    else if (onto == u"past the tip")
        target = QPoint(tip.right() + 30, tip.center().y());
    else
        target = QPoint(frame.right() + 40, frame.center().y());
    QVERIFY(!frame.contains(beyondTheView) && tip.contains(beyondTheView));
    QVERIFY(tip.contains(target) == (onto == u"past the view"));

    if (via == u"the tip") {
        QVERIFY(movePointerTo(beyondTheView));
        QTest::qWait(300);
        QVERIFY2(shownTip(), "the tip went as the pointer came onto it");
    } else if (via == u"a glide") {
        // Along the tip's middle, a step at a time, from the label to past the tip's end.
        const QPoint from = globalOnLabel(cutLabel(), 40);
        for (int x = from.x(); x < tip.right(); x += 40) {
            QVERIFY(movePointerTo(QPoint(x, tip.center().y())));
            QVERIFY2(shownTip(), "the tip went while the pointer glided along it");
        }
    }
    QVERIFY(movePointerTo(target));
    if (stays) {
        QTest::qWait(800);
        QVERIFY2(shownTip(), "the tip went while the pointer was over its row");
    } else {
        WAIT_VERIFY2_WITH_TIMEOUT(!shownTip(), "the tip stayed", waitLimit);
    }
}

// clang-format off
// A tip keeps the classic tooltip's times: it comes once the pointer has rested for the
// double-click interval, goes after ten times that and does not come again until the pointer
// has left the label, and the next cut label's tip, the pointer coming straight from a tip, comes after a
// fifth of the interval. Only what a busy machine cannot make false is asserted of a time: that
// a tip came no sooner than it should, and that the one after a tip came well before the
// interval, which is made long for it.
void PointerTest::aTipKeepsTheClassicTimes_data() {
    QTest::addColumn<QString>("time");
    QTest::newRow("it comes after the double-click interval") << "comes";
    QTest::newRow("it goes after ten times that, and stays gone") << "goes";
    QTest::newRow("the next label's tip comes after a fifth of it") << "next";
}
// clang-format on

void PointerTest::aTipKeepsTheClassicTimes() {
    QFETCH(QString, time);
    QVERIFY(activated());
    const QString second = cutLabel() + QStringLiteral(" too");
    window->build("short," + cutLabel() + "," + second);
    window->select("short");
    QCoreApplication::processEvents();
    QVERIFY(movePointerTo(globalOnLabel("short")));
    QTest::qWait(doubleClickInterval + 100);
    QVERIFY(!shownTip());

    if (time == u"next") {
        // Long enough that a tip after the whole interval could never pass for one after a fifth.
        const int interval = 10000;
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
        const auto restore = qScopeGuard([] {
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        });
        QVERIFY(movePointerTo(globalOnLabel(cutLabel(), 40)));
        tree()->tips().showFor(*window->node(cutLabel()));
        QVERIFY(shownTip());
        QElapsedTimer since;
        since.start();
        QVERIFY(movePointerTo(globalOnLabel(second, 40)));
        WAIT_VERIFY2_WITH_TIMEOUT(shownTip() && shownTip()->text().endsWith(u" too"),
                                  "no tip over the next label", waitLimit);
        QVERIFY2(since.elapsed() >= interval / 5,
                 "the next tip came before a fifth of the interval");
        QVERIFY2(since.elapsed() < interval, "the next tip waited the whole interval");
        return;
    }

    QElapsedTimer since;
    since.start();
    QVERIFY(movePointerTo(globalOnLabel(cutLabel(), 40)));
    // Read before the time: no tip can have come sooner than the interval after the move.
    const bool tipEarly = shownTip() != nullptr;
    if (since.elapsed() < doubleClickInterval)
        QVERIFY2(!tipEarly, "the tip came before the pointer had rested");
    WAIT_VERIFY2_WITH_TIMEOUT(shownTip(), "no tip over the cut label", waitLimit);
    QVERIFY(since.elapsed() >= doubleClickInterval);
    if (time == u"comes")
        return;
    WAIT_VERIFY2_WITH_TIMEOUT(!shownTip(), "the tip stayed while the pointer rested", waitLimit);
    QVERIFY2(since.elapsed() >= 11LL * doubleClickInterval, "the tip went before its time");
    // Nor while it moves along the label: only once it has been off the row.
    QVERIFY(movePointerTo(globalOnLabel(cutLabel(), 60)));
    QTest::qWait(2 * doubleClickInterval);
    QVERIFY2(!shownTip(), "the tip came again before the pointer left its label");
}

// clang-format off
void PointerTest::keysOpenAnEditBoxMenuAtTheCaret_data() {
    QTest::addColumn<QString>("keys");

    QTest::newRow("the Menu key") << "Menu";
    QTest::newRow("Shift+F10") << "shift+F10";
}
// clang-format on

void PointerTest::keysOpenAnEditBoxMenuAtTheCaret() {
    QFETCH(QString, keys);

    QVERIFY(activated());
    auto* edit = qobject_cast<QLineEdit*>(control("Edit3"));
    edit->setFocus();
    WAIT_COMPARE(QApplication::focusWidget(), edit);
    edit->setCursorPosition(2);
    QVERIFY(movePointerTo(control("Button1")->mapToGlobal(QPoint(2, 2))));
    const QPoint caret =
        edit->mapToGlobal(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());

    QVERIFY(xdotool({"key", keys}));
    WAIT_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QPoint at = menu->pos();
    menu->close();
    QCOMPARE(at, caret);
}

// The label editor's context menu takes the focus for as long as it is open; the edit goes on
// after it, with what was typed.
void PointerTest::theLabelEditorsOwnMenuEndsNoEdit() {
    QVERIFY(activated());
    window->build("A,B,C");
    window->select("B");
    tree()->setFocus();
    WAIT_VERIFY(tree()->hasFocus());
    QVERIFY(xdotool({"key", "F2"}));
    WAIT_VERIFY(editing());
    QVERIFY(xdotool({"type", "typed"}));
    WAIT_COMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "typed");
    QVERIFY(xdotool({"key", "shift+F10"}));
    WAIT_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QVERIFY(xdotool({"key", "Escape"}));
    WAIT_VERIFY(!QApplication::activePopupWidget());
    QCoreApplication::processEvents();
    QVERIFY2(editing(), "the editor's own menu ended the edit");
    QCOMPARE(treeShape(*(*window)->TreeView1), "A,B,C");
    QVERIFY(xdotool({"key", "Return"}));
    WAIT_COMPARE(treeShape(*(*window)->TreeView1), "A,typed,C");
}

TREELIST_TEST_MAIN(PointerTest)
#include "tst_pointer.moc"
