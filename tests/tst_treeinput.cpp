// The tree view's keys and mouse, as the classic control's: what each press, click, drag and
// typed key selects, scrolls, toggles or edits, and what none of them may change.
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>

namespace {

// The classic default; the type-ahead prefix is kept for twice as long.
constexpr int doubleClickInterval = 500;

// A flat tree of rows r0, r1, ...; the view shows eight of them whole.
QString rows(int count) {
    // Builds the shape text that window->build reads, in which commas part siblings: rows(3) gives
    // "r0,r1,r2". A label's number is its place counted from 0, so "r8" in a table below means
    // eight rows down from the top. rows(0) gives an empty text.
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QStringLiteral("r%1").arg(i);
    return labels.join(u',');
}

} // namespace

// Each test has a _data slot of the same name, and Qt Test runs the test once for every row it
// adds. A test builds a tree from a shape text, sets selection, focus and scrolling, sends input,
// then compares labels. Labels stand for nodes throughout, so a shape needs distinct ones. In a
// shape, "A(B(C)),D" puts C under B, B under A, and D beside A.
class TreeInputTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();

    void tabInTheLabelEditorMovesTheFocusOn_data();
    void tabInTheLabelEditorMovesTheFocusOn();
    void theRightButtonSelectsNothing_data();
    void theRightButtonSelectsNothing();
    void aHeldLeftButtonNeitherDragsNorScrolls_data();
    void aHeldLeftButtonNeitherDragsNorScrolls();
    void onlyAClickOnALabelSelects_data();
    void onlyAClickOnALabelSelects();
    void theFocusSelectsTheFirstVisibleNodeWhenNoneIs_data();
    void theFocusSelectsTheFirstVisibleNodeWhenNoneIs();
    void keysSelectAndScrollAsTheClassicControls_data();
    void keysSelectAndScrollAsTheClassicControls();
    void modifiersDecideWhatAKeyDoes_data();
    void modifiersDecideWhatAKeyDoes();
    void typedCharactersSelectByPrefix_data();
    void typedCharactersSelectByPrefix();
    void typeAheadComparesCaseAsTheLocaleDoes_data();
    void typeAheadComparesCaseAsTheLocaleDoes();
    void keysTypedAheadAreHandledInOrder_data();
    void keysTypedAheadAreHandledInOrder();
    void typeAheadStartsAtTheTopWithNoCurrentRowInSight_data();
    void typeAheadStartsAtTheTopWithNoCurrentRowInSight();
    void aClickOnTheSelectedLabelEditsOnceNoSecondClickFollows_data();
    void aClickOnTheSelectedLabelEditsOnceNoSecondClickFollows();
    void aPressOnTheSelectedLabelEditsOnlyWhenReleasedThere_data();
    void aPressOnTheSelectedLabelEditsOnlyWhenReleasedThere();
    void expandingByHandBringsTheNewRowsIntoView_data();
    void expandingByHandBringsTheNewRowsIntoView();
    void collapsingKeepsTheSelectionAndTheFocusFrameInSight_data();
    void collapsingKeepsTheSelectionAndTheFocusFrameInSight();
    void pagingInAViewOfWholeRows_data();
    void pagingInAViewOfWholeRows();
    void anEditEndsAsTheClassicControlEndsIt_data();
    void anEditEndsAsTheClassicControlEndsIt();
    void theFocusGoesStraightBackFromTheEditor_data();
    void theFocusGoesStraightBackFromTheEditor();

private:
    TreeControl* tree() const { return &window->tree(); }
    QWidget* viewport() const { return tree()->viewport(); }
    // The result is dereferenced at once, so the label has to be one that the built tree holds at
    // that moment; after a rename the node answers to its new label alone.
    TTreeNode& item(const QString& label) const { return *window->node(label); }
    // Read through the program's own TreeView1, where currentLabel asks the Qt control. An empty
    // text stands for no selection, which is how the tables write it too.
    QString selectedLabel() const {
        TTreeNode* node = (*window)->TreeView1->Selected();
        return node ? toQ(node->Text()) : QString();
    }
    // The current row carries the focus frame and can differ from the selected one: makeCurrent
    // with false moves it and leaves the selection alone. Several tests therefore check both.
    QString currentLabel() const {
        TTreeNode* current = tree()->current();
        return current ? toQ(current->Text()) : QString();
    }
    // Found by a hit test two pixels in from the viewport's top left corner, not from the scroll
    // bar, so it tells what is really shown there. Some tests call it with the view scrolled
    // across, so it relies on nodeAt answering for the row and not for the label alone.
    QString firstVisibleLabel() const {
        TTreeNode* top = tree()->nodeAt(QPoint(2, 2));
        return top ? toQ(top->Text()) : QString();
    }
    // The label editor is a line edit inside the tree, so one elsewhere in the window does not
    // count. An editor that is open without the focus does not count either.
    bool editing() const {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && tree()->isAncestorOf(editor);
    }
    // An edit that is to come opens once the double-click interval has passed, however late a
    // busy machine runs the timer; one that is not to come has not opened well after it.
    void waitForEditing(bool edits) {
        if (edits) {
            WAIT_VERIFY(editing());
        } else {
            // 700 ms in all: the 500 ms after which an edit would open, and 200 more for a timer
            // that fires late.
            QTest::qWait(doubleClickInterval + 200);
            // QVERIFY returns from this helper alone. A failure is recorded, yet the calling test
            // runs on, so the callers' later lines must be able to stand an editor in the wrong
            // state.
            QVERIFY(!editing());
        }
    }
    void scrollTo(const QString& label) {
        // An empty label leaves the view where it is, which lets a table row say that it needs no
        // scrolling. Events are processed either way, so what was set up before has settled too.
        if (!label.isEmpty())
            tree()->scrollTo(item(label), TreeControl::Scroll::ToTop);
        QCoreApplication::processEvents();
    }
    // Expand(false) opens one node and not those beneath it, so the loop goes through the nodes
    // one by one. In "A(B(C)),D" both A and B must be opened before C has a row to click on.
    void expandAll() {
        for (TTreeNode* n = window->nodes().GetFirstNode(); n; n = n->GetNext())
            n->Expand(false);
        QCoreApplication::processEvents();
    }
    // Looks a widget up by its object name at any depth in the window. A name that matches nothing
    // gives null, and most callers use the result unchecked.
    QWidget* control(const char* name) const {
        return (*window)->Widget()->findChild<QWidget*>(QString::fromLatin1(name));
    }

    // Points in the viewport, for a row's label: on it, right of it; left of its +/- button,
    // in the indentation; on its +/- button.
    QPoint onLabel(const QString& label) const {
        // The row's rectangle starts where its label does, so two pixels in is on the text. Eight
        // pixels down lies inside the row as long as rows are higher than that.
        return tree()->rowRect(item(label)).topLeft() + QPoint(2, 8);
    }
    QPoint rightOfLabel(const QString& label) const {
        const QRect cell = tree()->rowRect(item(label));
        // The text's width in the tree's own font, and 20 pixels more to be clear of any margin
        // around it. The label passed in is what is measured, so it must be the text the row
        // shows.
        return {cell.left() + tree()->fontMetrics().horizontalAdvance(label) + 20,
                cell.center().y()};
    }
    QPoint inIndentation(const QString& label) const {
        // The strip one indentation wide just left of a label is its button's place; four pixels
        // further left is past it. The table asks this for C, two levels down, where there is
        // indentation left to click in.
        const QRect cell = tree()->rowRect(item(label));
        return {cell.left() - TreeControl::indentation - 4, cell.center().y()};
    }
    QPoint onButton(const QString& label) const {
        // The middle of the strip that inIndentation steps over. A leaf has no button there, and
        // the tables use the same point on a leaf to show that clicking it does nothing.
        const QRect cell = tree()->rowRect(item(label));
        return {cell.left() - TreeControl::indentation / 2, cell.center().y()};
    }
    QPoint at(const QString& where) const;

    void moveWithLeftButtonHeld(const QPoint& pos) {
        // A move changes no button, so the first button argument is NoButton, while the second
        // says that the left one is still down. The event is sent straight to the viewport, so the
        // position may lie outside it, as it does when a held mouse is dragged out.
        QMouseEvent move(QEvent::MouseMove, pos, viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }
    // A left click as the window system delivers it, a time after the last mouse event: as
    // long passes for the view's timers, and in the events' own clock, from which Qt tells
    // a double-click from two clicks.
    void clickAfter(int milliseconds, const QPoint& pos) {
        QTest::qWait(milliseconds);
        // The event goes in at the native window, in that window's coordinates, so that Qt's own
        // double-click detection runs on it. Sent to the viewport directly, two presses would stay
        // two presses however close they were.
        QWindow* handle = (*window)->Widget()->windowHandle();
        const QPointF local = viewport()->mapTo((*window)->Widget(), pos);
        const QPointF global = viewport()->mapToGlobal(pos);
        // The wait above lets the view's timers run, and this moves the events' clock by as much;
        // either one alone would let the two disagree. With the release 1 ms after its press,
        // clickAfter(300) puts two presses 301 ms apart, within the 500 ms interval, and
        // clickAfter(600) puts them 601 apart, outside it.
        QTest::lastMouseTimestamp += milliseconds;
        qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, QTest::lastMouseTimestamp);
        QTest::lastMouseTimestamp += 1;
        qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }
};

void TreeInputTest::initTestCase() {
    // Qt Test calls this once before the first test. Every wait here is reckoned from the
    // constant, so the interval is set for the whole application and does not depend on the
    // desktop's setting.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
}

// A place named in a table: "label of X", "right of X", "indentation of X", "button of X",
// "below the rows".
QPoint TreeInputTest::at(const QString& where) const {
    // The label is what follows the last space, so "right of A" gives "A", and a label with a
    // space in it cannot be named this way. For "below the rows" it comes out as "rows" and goes
    // unused.
    const QString label = where.section(u' ', -1);
    if (where.startsWith(u"label of"))
        return onLabel(label);
    if (where.startsWith(u"right of"))
        return rightOfLabel(label);
    if (where.startsWith(u"indentation of"))
        return inIndentation(label);
    if (where.startsWith(u"button of"))
        return onButton(label);
    // Four pixels above the viewport's bottom edge. This is empty space only while the rows end
    // above it, so the tests that use it build short trees.
    if (where == u"below the rows")
        return {4, viewport()->height() - 4};
    // qFatal ends the program and does not return, so a mistyped place stops the run at once, and
    // the function needs no value to return here.
    qFatal("no place %s", qPrintable(where));
}

// clang-format off
void TreeInputTest::tabInTheLabelEditorMovesTheFocusOn_data() {
    // The column names and types are what QFETCH asks for in the test, so both sides must change
    // together, and every row must give its values in the order of the columns.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusGoesTo");

    QTest::newRow("Tab: on to the check box") << int(Qt::Key_Tab) << "CheckBox1";
    QTest::newRow("Shift+Tab: back to Добавить") << int(Qt::Key_Backtab) << "Button1";
}
// clang-format on

void TreeInputTest::tabInTheLabelEditorMovesTheFocusOn() {
    QFETCH(int, key);
    QFETCH(QString, focusGoesTo);

    window->build("A,B,C");
    window->select("B");
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F2);
    QVERIFY(editing());
    // F2 opened the editor with no waiting, and the focus widget is now that editor. Typing
    // replaces the old label whole: the node ends up as "typed", with nothing left of "B".
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    // Shift+Tab reaches a widget as a key of its own, Key_Backtab, with Shift still held, so both
    // are sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();

    QVERIFY(!editing());
    // The editor is a child of the tree, yet leaving it goes past the tree to the tree's neighbour
    // in the tab order, and the text typed so far is kept as the label.
    QCOMPARE(QApplication::focusWidget(), control(qPrintable(focusGoesTo)));
    QCOMPARE(treeShape(*(*window)->TreeView1), "A,typed,C");
    QCOMPARE(selectedLabel(), "typed");
    // What is typed next goes where the focus is, and no label is overwritten.
    QTest::keyClicks(QApplication::focusWidget(), "xy");
    QCOMPARE(treeShape(*(*window)->TreeView1), "A,typed,C");
}

// clang-format off
void TreeInputTest::theRightButtonSelectsNothing_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("where");
    // With the focus in Edit1 the press could also bring it to the tree, which for a left click
    // selects the first visible node when none is selected. These rows hold the right button to
    // selecting nothing in that case too.
    QTest::addColumn<bool>("focusInEdit1");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("on another node") << "B" << "label of C" << false << false;
    QTest::newRow("on another node, the focus in Edit1") << "B" << "label of C" << true << false;
    QTest::newRow("on the selected node") << "B" << "label of B" << false << false;
    QTest::newRow("on the selected node, the focus in Edit1") << "B" << "label of B" << true << false;
    QTest::newRow("on empty space") << "B" << "below the rows" << false << false;
    QTest::newRow("on empty space, nothing selected") << "" << "below the rows" << true << false;
    QTest::newRow("on a node, nothing selected") << "" << "label of C" << true << false;
    QTest::newRow("on a +/- button") << "B" << "button of A" << false << false;
    QTest::newRow("double-click on another node") << "B" << "label of C" << true << true;
    QTest::newRow("double-click on a +/- button") << "B" << "button of A" << false << true;
}
// clang-format on

void TreeInputTest::theRightButtonSelectsNothing() {
    QFETCH(QString, selected);
    QFETCH(QString, where);
    QFETCH(bool, focusInEdit1);
    QFETCH(bool, doubleClick);

    window->build("A(A1),B,C");
    window->select(selected);
    if (focusInEdit1)
        control("Edit1")->setFocus();
    else
        tree()->setFocus();
    QCoreApplication::processEvents();
    // Compared with itself later instead of with the selected label, since with nothing selected
    // the tree may or may not have a current row of its own.
    const QString current = currentLabel();
    const bool aExpanded = item("A").Expanded();

    if (doubleClick)
        QTest::mouseDClick(viewport(), Qt::RightButton, {}, at(where));
    else
        QTest::mouseClick(viewport(), Qt::RightButton, {}, at(where));
    // 100 ms longer than the interval after which a click on the selected label would open the
    // editor, so an edit begun by the right button would be open by now.
    QTest::qWait(doubleClickInterval + 100);

    QCOMPARE(selectedLabel(), selected);
    QCOMPARE(currentLabel(), current);
    QCOMPARE(item("A").Expanded(), aExpanded);
    QVERIFY(!editing());
    TestWindow::click((*window)->Button2);
    // Button2 acts on whatever the program takes as selected. With B selected it is B that goes,
    // even after a click on C; with nothing selected the shape stays whole.
    const QString expected = selected == "B" ? "A(A1),C" : "A(A1),B,C";
    QCOMPARE(treeShape(*(*window)->TreeView1), expected);
}

// clang-format off
void TreeInputTest::aHeldLeftButtonNeitherDragsNorScrolls_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<QString>("movedOver");
    QTest::addColumn<QString>("releasedAt");

    QTest::newRow("within the view") << "r0" << "r2" << "r5" << "label of r5";
    QTest::newRow("to the bottom edge") << "r0" << "r2" << "r7" << "edge";
    QTest::newRow("out past the bottom edge") << "r0" << "r2" << "r7" << "past the edge";
    QTest::newRow("from the selected label") << "r2" << "r2" << "r5" << "past the edge";
}
// clang-format on

void TreeInputTest::aHeldLeftButtonNeitherDragsNorScrolls() {
    QFETCH(QString, selected);
    QFETCH(QString, pressedOn);
    QFETCH(QString, movedOver);
    QFETCH(QString, releasedAt);

    window->build(rows(30));
    window->select(selected);
    tree()->setFocus();
    QCoreApplication::processEvents();
    // Taken after the selection and the focus have settled, so any scrolling they caused is not
    // put down to the drag.
    const int scrolled = tree()->verticalScrollBar()->value();

    QTest::mousePress(viewport(), Qt::LeftButton, {}, onLabel(pressedOn));
    // The press alone selects, before the button comes up. From here on the label pressed on must
    // stay selected, whatever rows the mouse passes over.
    QCOMPARE(selectedLabel(), pressedOn);
    const int bottom = viewport()->height() - 1;
    // The edge is the last line of pixels still inside the viewport, and past it is 30 pixels
    // below. Any other text is a place for at() to find.
    const QPoint release = releasedAt == "edge"            ? QPoint(4, bottom)
                           : releasedAt == "past the edge" ? QPoint(4, bottom + 30)
                                                           : at(releasedAt);
    moveWithLeftButtonHeld(onLabel(movedOver));
    moveWithLeftButtonHeld(release);
    // Long enough for any scrolling at the edge to show.
    QTest::qWait(300);
    QCOMPARE(selectedLabel(), pressedOn);
    QCOMPARE(tree()->verticalScrollBar()->value(), scrolled);

    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, release);
    // Matters most for the row that presses on the label already selected: released away from it,
    // that press must not turn into an edit once the interval is over.
    QTest::qWait(doubleClickInterval + 100);
    QCOMPARE(selectedLabel(), pressedOn);
    QCOMPARE(tree()->verticalScrollBar()->value(), scrolled);
    QVERIFY(!editing());
}

// clang-format off
void TreeInputTest::onlyAClickOnALabelSelects_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<bool>("aExpandedAfter");

    QTest::newRow("on a label") << "label of B" << "B" << true;
    QTest::newRow("on a label's first pixel") << "label of C" << "C" << true;
    QTest::newRow("right of a label") << "right of A" << "D" << true;
    QTest::newRow("right of the selected label") << "right of D" << "D" << true;
    QTest::newRow("in the indentation, left of the button") << "indentation of C" << "D" << true;
    QTest::newRow("in a leaf's button place") << "button of C" << "D" << true;
    // A is open before the click, so this is the one row that ends with it closed.
    QTest::newRow("on a +/- button: toggles, keeps the selection") << "button of A" << "D" << false;
    QTest::newRow("below the rows") << "below the rows" << "D" << true;
}
// clang-format on

void TreeInputTest::onlyAClickOnALabelSelects() {
    QFETCH(QString, where);
    QFETCH(QString, selectedAfter);
    QFETCH(bool, aExpandedAfter);

    window->build("A(B(C)),D");
    expandAll();
    // D is selected and the tree has the focus before the click. The focus arriving could
    // otherwise select a node by itself, and the result would not show what the click did.
    window->select("D");
    tree()->setFocus();
    QCoreApplication::processEvents();

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(where));
    QCOMPARE(selectedLabel(), selectedAfter);
    QCOMPARE(item("A").Expanded(), aExpandedAfter);
}

// clang-format off
void TreeInputTest::theFocusSelectsTheFirstVisibleNodeWhenNoneIs_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("scrolledTo");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("selectedAfter");

    QTest::newRow("Tab, nothing selected") << rows(30) << "" << "" << "Tab" << "r0";
    QTest::newRow("Shift+Tab, scrolled") << rows(30) << "" << "r10" << "Shift+Tab" << "r10";
    QTest::newRow("a click below the rows") << rows(3) << "" << "" << "click below the rows" << "r0";
    // The click lands in r6's row but right of its label, so it selects nothing itself. It brings
    // the focus, and the focus picks the first visible row, r4.
    QTest::newRow("a click right of a label") << rows(30) << "" << "r4" << "click right of r6" << "r4";
    QTest::newRow("a click on a label selects that one") << rows(30) << "" << "" << "click on r3" << "r3";
    QTest::newRow("Tab keeps a selection out of sight") << rows(30) << "r3" << "r10" << "Tab" << "r3";
    QTest::newRow("Tab into an empty tree") << "" << "" << "" << "Tab" << "";
}
// clang-format on

void TreeInputTest::theFocusSelectsTheFirstVisibleNodeWhenNoneIs() {
    QFETCH(QString, shape);
    QFETCH(QString, selected);
    QFETCH(QString, scrolledTo);
    QFETCH(QString, how);
    QFETCH(QString, selectedAfter);

    window->build(shape);
    window->select(selected);
    scrollTo(scrolledTo);
    // The focus comes in by real keys from the controls on either side in the tab order: Button1
    // stands before the tree and CheckBox1 after it.
    if (how == "Tab") {
        control("Button1")->setFocus();
        QTest::keyClick(control("Button1"), Qt::Key_Tab);
    } else if (how == "Shift+Tab") {
        control("CheckBox1")->setFocus();
        QTest::keyClick(control("CheckBox1"), Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        // The focus starts outside the tree, so that the click is what brings it in. The label is
        // the last word of the text, as in "click on r3".
        control("Edit1")->setFocus();
        const QString label = how.section(u' ', -1);
        const QPoint pos = how == "click below the rows"   ? at("below the rows")
                           : how.startsWith("click right") ? rightOfLabel(label)
                                                           : onLabel(label);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, pos);
    }
    QVERIFY(tree()->hasFocus());
    QCOMPARE(selectedLabel(), selectedAfter);
    // When no selection is expected, the current label is compared with itself, so the current row
    // is left open in that case.
    QCOMPARE(currentLabel(), selectedAfter.isEmpty() ? currentLabel() : selectedAfter);
}

// clang-format off
void TreeInputTest::keysSelectAndScrollAsTheClassicControls_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("scrolledTo");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QString>("firstVisibleAfter");

    const QString nested = "A(B(C)),D";
    const QString flat = rows(30);
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Backspace: to the parent") << nested << "C" << "" << int(Qt::Key_Backspace) << none << "B" << "A";
    QTest::newRow("Backspace at the top level: nothing") << nested << "D" << "" << int(Qt::Key_Backspace) << none << "D" << "A";
    QTest::newRow("Ctrl+Down: a row down") << flat << "r0" << "" << int(Qt::Key_Down) << ctrl << "r0" << "r1";
    QTest::newRow("Ctrl+Up: a row up") << flat << "r6" << "r5" << int(Qt::Key_Up) << ctrl << "r6" << "r4";
    // Scrolling by a page moves the eight whole rows: from r0 to r8 here, and from r16 back to r8
    // below. The furthest the view goes is r22 at the top, since 30 rows less 8 is 22.
    QTest::newRow("Ctrl+PageDown: a page down") << flat << "r0" << "" << int(Qt::Key_PageDown) << ctrl << "r0" << "r8";
    QTest::newRow("Ctrl+PageUp: a page up") << flat << "r16" << "r16" << int(Qt::Key_PageUp) << ctrl << "r16" << "r8";
    QTest::newRow("Ctrl+Home: to the top") << flat << "r12" << "r10" << int(Qt::Key_Home) << ctrl << "r12" << "r0";
    QTest::newRow("Ctrl+End: to the bottom") << flat << "r0" << "" << int(Qt::Key_End) << ctrl << "r0" << "r22";
    QTest::newRow("Ctrl+Space: nothing") << flat << "r3" << "" << int(Qt::Key_Space) << ctrl << "r3" << "r0";
    QTest::newRow("PageDown: to the last whole row") << flat << "r0" << "" << int(Qt::Key_PageDown) << none << "r7" << "r0";
    // When the selection already stands on the last whole row, it moves a page less one row: 7 + 7
    // is r14. The view then scrolls just enough to show r14 last of eight, which puts r7 at the
    // top.
    QTest::newRow("PageDown from the last whole row: a page on") << flat << "r7" << "" << int(Qt::Key_PageDown) << none << "r14" << "r7";
    QTest::newRow("PageDown near the end: the last row") << flat << "r29" << "r22" << int(Qt::Key_PageDown) << none << "r29" << "r22";
    QTest::newRow("PageUp: to the first whole row") << flat << "r15" << "r10" << int(Qt::Key_PageUp) << none << "r10" << "r10";
    // The same step upwards: 10 - 7 is r3, which becomes the first row in view. From r2 the step
    // would go above the top, so the next row stops at r0.
    QTest::newRow("PageUp from the first whole row: a page back") << flat << "r10" << "r10" << int(Qt::Key_PageUp) << none << "r3" << "r3";
    QTest::newRow("PageUp near the top: the first row") << flat << "r2" << "" << int(Qt::Key_PageUp) << none << "r0" << "r0";
    QTest::newRow("Down: the next row") << flat << "r0" << "" << int(Qt::Key_Down) << none << "r1" << "r0";
    QTest::newRow("Up: the row before") << flat << "r1" << "" << int(Qt::Key_Up) << none << "r0" << "r0";
    QTest::newRow("End: the last row") << flat << "r0" << "" << int(Qt::Key_End) << none << "r29" << "r22";
    QTest::newRow("Home: the first row") << flat << "r12" << "r10" << int(Qt::Key_Home) << none << "r0" << "r0";
    QTest::newRow("Left: to the parent") << nested << "C" << "" << int(Qt::Key_Left) << none << "B" << "A";
    QTest::newRow("Right: to the first child") << nested << "A" << "" << int(Qt::Key_Right) << none << "B" << "A";
}
// clang-format on

void TreeInputTest::keysSelectAndScrollAsTheClassicControls() {
    QFETCH(QString, shape);
    QFETCH(QString, selected);
    QFETCH(QString, scrolledTo);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, firstVisibleAfter);

    window->build(shape);
    expandAll();
    window->select(selected);
    tree()->setFocus();
    // Scrolled last, because selecting a node or giving the tree the focus may itself bring a row
    // into view and undo it. The table relies on this where the selected row is not the first one
    // visible.
    scrollTo(scrolledTo);
    QTest::keyClick(tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    QCOMPARE(selectedLabel(), selectedAfter);
    QCOMPARE(currentLabel(), selectedAfter);
    QCOMPARE(firstVisibleLabel(), firstVisibleAfter);
}

// clang-format off
// Ctrl with a moving key scrolls and changes nothing else; Alt with any key does nothing; Shift
// changes nothing. Only the keypad's +, - and * open and close: the main keyboard's are typed
// characters, found at the start of a label. The tree has no clipboard command.
void TreeInputTest::modifiersDecideWhatAKeyDoes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The text the key event carries. It is empty for the moving keys, and is what type-ahead
    // would have to go by for the character keys.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("openBefore");
    QTest::addColumn<bool>("scrolledAcrossBefore");
    QTest::addColumn<QString>("selectedAfter");
    // The labels of all open nodes in tree order, joined by commas; empty when every node is
    // closed.
    QTest::addColumn<QString>("openAfter");
    QTest::addColumn<QString>("firstVisibleAfter");
    // -1 scrolled left, 0 not scrolled across, 1 scrolled right.
    QTest::addColumn<int>("acrossAfter");

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    const int meta = Qt::MetaModifier;
    QTest::newRow("Right opens") << int(Qt::Key_Right) << none << "" << false << false << "A" << "A" << "A" << 0;
    QTest::newRow("Shift+Right opens") << int(Qt::Key_Right) << shift << "" << false << false << "A" << "A" << "A" << 0;
    QTest::newRow("Ctrl+Right scrolls across") << int(Qt::Key_Right) << ctrl << "" << false << false << "A" << "" << "A" << 1;
    QTest::newRow("Alt+Right: nothing") << int(Qt::Key_Right) << alt << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Left closes") << int(Qt::Key_Left) << none << "" << true << false << "A" << "" << "A" << 0;
    QTest::newRow("Shift+Left closes") << int(Qt::Key_Left) << shift << "" << true << false << "A" << "" << "A" << 0;
    // The view is at its left edge, so there is nothing to scroll. The key must still not fall
    // back to what plain Left does, and A stays open.
    QTest::newRow("Ctrl+Left neither closes nor climbs") << int(Qt::Key_Left) << ctrl << "" << true << false << "A" << "A" << "A" << 0;
    QTest::newRow("Ctrl+Left scrolls across") << int(Qt::Key_Left) << ctrl << "" << true << true << "A" << "A" << "A" << -1;
    QTest::newRow("Alt+Left: nothing") << int(Qt::Key_Left) << alt << "" << true << false << "A" << "A" << "A" << 0;
    QTest::newRow("Down: the next row") << int(Qt::Key_Down) << none << "" << false << false << "+plus" << "" << "A" << 0;
    QTest::newRow("Shift+Down: the next row") << int(Qt::Key_Down) << shift << "" << false << false << "+plus" << "" << "A" << 0;
    QTest::newRow("Ctrl+Down scrolls a row") << int(Qt::Key_Down) << ctrl << "" << false << false << "A" << "" << "+plus" << 0;
    QTest::newRow("Alt+Down: nothing") << int(Qt::Key_Down) << alt << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Alt+End: nothing") << int(Qt::Key_End) << alt << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Alt+letter: nothing") << int(Qt::Key_R) << alt << "r" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Alt+keypad +: nothing") << int(Qt::Key_Plus) << (alt | keypad) << "+" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("keypad + opens") << int(Qt::Key_Plus) << keypad << "+" << false << false << "A" << "A" << "A" << 0;
    // C is opened to as well but has no children, so only A and B count as expanded.
    QTest::newRow("keypad * opens all beneath") << int(Qt::Key_Asterisk) << keypad << "*" << false << false << "A" << "A,B" << "A" << 0;
    QTest::newRow("keypad - closes") << int(Qt::Key_Minus) << keypad << "-" << true << false << "A" << "" << "A" << 0;
    QTest::newRow("main + is typed") << int(Qt::Key_Plus) << none << "+" << false << false << "+plus" << "" << "A" << 0;
    QTest::newRow("main * is typed") << int(Qt::Key_Asterisk) << none << "*" << false << false << "*star" << "" << "A" << 0;
    QTest::newRow("main - is typed") << int(Qt::Key_Minus) << none << "-" << true << false << "-minus" << "A" << "A" << 0;
    QTest::newRow("Ctrl+C: no copy") << int(Qt::Key_C) << ctrl << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Ctrl+Insert: no copy") << int(Qt::Key_Insert) << ctrl << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Ctrl+X: no cut") << int(Qt::Key_X) << ctrl << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Meta+Down: nothing") << int(Qt::Key_Down) << meta << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Meta+Right: nothing") << int(Qt::Key_Right) << meta << "" << false << false << "A" << "" << "A" << 0;
    QTest::newRow("Meta+letter: nothing") << int(Qt::Key_P) << meta << "p" << false << false << "A" << "" << "A" << 0;
    // Plain Left scrolls back first while the view is scrolled across, and A stays open. In the
    // row "Left closes" the view is at its left edge, and the same key closes A.
    QTest::newRow("Left while scrolled across: back, closing nothing") << int(Qt::Key_Left) << none << "" << true << true << "A" << "A" << "A" << -1;
}
// clang-format on

void TreeInputTest::modifiersDecideWhatAKeyDoes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, openBefore);
    QFETCH(bool, scrolledAcrossBefore);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, openAfter);
    QFETCH(QString, firstVisibleAfter);
    QFETCH(int, acrossAfter);

    // A label wider than the view, so that the view scrolls across; rows enough to scroll down.
    window->build("A(B(C)),+plus,-minus,*star," + QString(120, u'w') + "," + rows(20));
    if (openBefore)
        item("A").Expand(false);
    window->select("A");
    tree()->setFocus();
    QCoreApplication::processEvents();
    QScrollBar* across = tree()->horizontalScrollBar();
    // Without room to scroll across, every row would end with 0 for the wrong reason, so the test
    // makes sure that the wide label really overflows the view.
    QVERIFY(across->maximum() > 0);
    if (scrolledAcrossBefore)
        across->setValue(across->maximum());
    // Read after the view has been moved to the right end, so acrossAfter tells what the key did
    // and not where the setup left the view.
    const int acrossBefore = across->value();
    // A known text, so that a copy or cut by any of the keys would show as a change at the end.
    QGuiApplication::clipboard()->setText("kept");

    // The events are built by hand so that key, modifiers and text are exactly the table's, the
    // keypad flag included, which is what tells the keypad's + from the main one.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(tree(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(tree(), &release);
    QCoreApplication::processEvents();

    QCOMPARE(selectedLabel(), selectedAfter);
    QStringList open;
    for (TTreeNode* n = window->nodes().GetFirstNode(); n; n = n->GetNext()) {
        if (n->Expanded())
            open << toQ(n->Text());
    }
    QCOMPARE(open.join(u','), openAfter);
    QCOMPARE(firstVisibleLabel(), firstVisibleAfter);
    // The sign of the movement: each comparison counts as 0 or 1, so scrolling from 40 to 60 gives
    // 1 - 0 = 1, from 60 to 40 gives -1, and no movement gives 0.
    QCOMPARE((across->value() > acrossBefore) - (across->value() < acrossBefore), acrossAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
}

// clang-format off
void TreeInputTest::typedCharactersSelectByPrefix_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("keys");
    // Before each key after the first, in milliseconds.
    QTest::addColumn<QList<int>>("pauses");
    QTest::addColumn<QString>("selectedAfter");

    // The order of the labels matters. The search goes on from the selected row and round past the
    // end: "a" from cherry finds avocado before it comes round to apple.
    const QString fruit = "apple,apricot,banana,Blueberry,cherry,avocado,berry";
    QTest::newRow("a letter: the next label with it") << fruit << "cherry" << QStringList{"a"} << QList<int>{} << "avocado";
    QTest::newRow("a letter, from the top again") << fruit << "avocado" << QStringList{"c"} << QList<int>{} << "cherry";
    QTest::newRow("a prefix, 0.3 s apart") << fruit << "apple" << QStringList{"b", "l"} << QList<int>{300} << "Blueberry";
    // 600 ms is past the double-click interval but within twice that, so "l" still joins "b". At
    // 1100 ms, in the next row, "l" starts a new prefix that no label has, and banana stays
    // selected.
    QTest::newRow("a prefix, 0.6 s apart") << fruit << "apple" << QStringList{"b", "l"} << QList<int>{600} << "Blueberry";
    QTest::newRow("a pause past twice the interval starts anew") << fruit << "apple" << QStringList{"b", "l"} << QList<int>{1100} << "banana";
    // From banana, "a" goes to avocado; "ap" no longer fits it and comes round to apple; "apr"
    // goes on to apricot.
    QTest::newRow("a growing prefix stays while it matches") << fruit << "banana" << QStringList{"a", "p", "r"} << QList<int>{300, 300} << "apricot";
    // No label starts with "bb", yet the repeated letter moves on each time: banana, Blueberry,
    // berry.
    QTest::newRow("the same letter again cycles") << fruit << "apple" << QStringList{"b", "b", "b"} << QList<int>{300, 300} << "berry";
    QTest::newRow("the same letter cycles round") << fruit << "apple" << QStringList{"c", "c"} << QList<int>{300} << "cherry";
    QTest::newRow("the same letter in either case cycles") << fruit << "apple" << QStringList{"b", "B", "b"} << QList<int>{300, 300} << "berry";
    QTest::newRow("case-insensitively") << fruit << "apple" << QStringList{"B", "L"} << QList<int>{300} << "Blueberry";
    QTest::newRow("no label with the prefix: nothing") << fruit << "apple" << QStringList{"z"} << QList<int>{} << "apple";
    // "a" comes round to apple. The one label starting with "az" lies under the closed apple, so
    // the second key finds nothing and apple stays selected.
    QTest::newRow("hidden labels are passed over") << "apple(azure),banana" << "banana" << QStringList{"a", "z"} << QList<int>{300} << "apple";
}
// clang-format on

void TreeInputTest::typedCharactersSelectByPrefix() {
    QFETCH(QString, shape);
    QFETCH(QString, selected);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, pauses);
    QFETCH(QString, selectedAfter);

    window->build(shape);
    window->select(selected);
    tree()->setFocus();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // pauses[0] comes before the second key, so a table row needs one pause fewer than it has
        // keys.
        if (i > 0)
            QTest::qWait(pauses[i - 1]);
        QTest::keyClicks(tree(), keys[i]);
    }
    QCOMPARE(selectedLabel(), selectedAfter);
}

// clang-format off
void TreeInputTest::typeAheadComparesCaseAsTheLocaleDoes_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selectedAfter");

    // Under Turkish, I and ı are one letter, İ and i another; elsewhere i is the lower I and İ.
    QTest::newRow("English: i finds the first, I") << "en_GB" << "i" << "Ilık";
    QTest::newRow("English: I finds the first, I") << "en_GB" << "I" << "Ilık";
    QTest::newRow("Turkish: i finds İ") << "tr_TR" << "i" << "İstanbul";
    QTest::newRow("Turkish: I finds I, not İ") << "tr_TR" << "I" << "Ilık";
    QTest::newRow("Turkish: ı finds I") << "tr_TR" << "ı" << "Ilık";
}
// clang-format on

void TreeInputTest::typeAheadComparesCaseAsTheLocaleDoes() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, selectedAfter);

    // A QLocale built without arguments is the default one at that moment, so this keeps what the
    // test must put back.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // A failed comparison returns from the test early; the guard restores the locale even then,
    // and later tests do not run under Turkish rules.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    window->build(QStringLiteral("top,Ilık,İstanbul"));
    window->select("top");
    tree()->setFocus();
    // QTest types ASCII alone: the key as the keyboard layout gives it, its text.
    QKeyEvent press(QEvent::KeyPress, typed == u"ı" ? 0x131 : typed.at(0).toUpper().unicode(), {},
                    typed);
    QApplication::sendEvent(tree(), &press);
    QCOMPARE(selectedLabel(), selectedAfter);
}

// clang-format off
// The keys go to the window in one batch, none handled before the last is queued, as when they
// come faster than the program handles them: each is still handled as if the one before had
// been handled completely, and goes where the focus is after it.
void TreeInputTest::keysTypedAheadAreHandledInOrder_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("labelsAfter");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<bool>("editingAfter");

    QTest::newRow("two renames, Enter between") << QStringList{"F2", "one", "Enter", "Down", "F2", "two", "Enter"} << "one,two,r2" << "two" << false;
    QTest::newRow("a rename, Enter, then another at once") << QStringList{"F2", "one", "Enter", "F2", "two", "Enter"} << "two,r1,r2" << "two" << false;
    QTest::newRow("Esc drops, then F2 edits again") << QStringList{"F2", "lost", "Esc", "F2", "kept", "Enter"} << "kept,r1,r2" << "kept" << false;
    // Enter gives the focus back to the tree, so "r" and "2" are typed there and not into a label:
    // "r" finds r1, and "r2" goes on to r2.
    QTest::newRow("Enter, then typing selects by prefix") << QStringList{"F2", "one", "Enter", "r2"} << "one,r1,r2" << "r2" << false;
    QTest::newRow("Enter, then F2 leaves the editor open") << QStringList{"F2", "one", "Enter", "F2"} << "one,r1,r2" << "one" << true;
}
// clang-format on

void TreeInputTest::keysTypedAheadAreHandledInOrder() {
    QFETCH(QStringList, keys);
    QFETCH(QString, labelsAfter);
    QFETCH(QString, selectedAfter);
    QFETCH(bool, editingAfter);

    window->build(rows(3));
    window->select("r0");
    tree()->setFocus();
    QCoreApplication::processEvents();
    QWindow* handle = (*window)->Widget()->windowHandle();
    const auto post = [&](int key, const QString& text) {
        // Posted to the window and not to the tree, so the widget that has the focus is looked up
        // when each key is delivered. The queue owns the events and deletes them once they are
        // delivered.
        QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, {}, text));
        QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, {}, text));
    };
    const QMap<QString, int> named{{"F2", Qt::Key_F2},
                                   {"Enter", Qt::Key_Return},
                                   {"Esc", Qt::Key_Escape},
                                   {"Down", Qt::Key_Down}};
    for (const QString& key : keys) {
        if (named.contains(key)) {
            // Enter and Esc carry the control characters a keyboard gives with them; F2 and Down
            // carry no text.
            post(named[key], key == "Enter" ? "\r" : key == "Esc" ? "\x1b" : "");
            continue;
        }
        // Any entry that is not a named key is typed character by character. The arithmetic holds
        // for digits and lower-case a to z alone: "r2" becomes Key_R and Key_2.
        for (const QChar c : key)
            post(c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_A + (c.unicode() - 'a'),
                 QString(c));
    }
    // Delivers the whole batch in one go, which is the point of the test; processEvents afterwards
    // deals with whatever handling the keys has left to do.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QStringList labels;
    for (TTreeNode* n = window->nodes().GetFirstNode(); n; n = n->GetNext())
        labels << toQ(n->Text());
    QCOMPARE(labels.join(u','), labelsAfter);
    QCOMPARE(selectedLabel(), selectedAfter);
    QCOMPARE(editing(), editingAfter);
}

// clang-format off
// With no current row, or one hidden under a closed parent, the search starts at the first row
// and takes it when it matches.
void TreeInputTest::typeAheadStartsAtTheTopWithNoCurrentRowInSight_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("selectedAfter");

    QTest::newRow("nothing current") << "" << "apple";
    QTest::newRow("the current row under a closed parent") << "azure" << "apple";
}
// clang-format on

void TreeInputTest::typeAheadStartsAtTheTopWithNoCurrentRowInSight() {
    QFETCH(QString, current);
    QFETCH(QString, selectedAfter);

    // The hidden labels start with "a" as well, so a search that took rows out of sight could end
    // on azure or aster instead of apple.
    window->build("apple(azure,aster),apricot,banana");
    // Shown once and hidden again, the nodes under apple have rows no more.
    window->node("apple")->Expand(false);
    window->node("apple")->Collapse(false);
    // Focus the press brings selects nothing, so that no row becomes current.
    QTest::mouseClick(viewport(), Qt::RightButton, {}, at("below the rows"));
    QCOMPARE(tree()->current(), nullptr);
    // False moves the current row without selecting it, as the comparison after it confirms, so
    // the search has a current row that is hidden and no selection to start from.
    if (!current.isEmpty())
        tree()->makeCurrent(window->node(current), false);
    QCOMPARE(tree()->selected(), nullptr);
    // Starting after the first row would give apricot; apple shows that the first row is itself
    // tried.
    QTest::keyClicks(tree(), "a");
    QCOMPARE(selectedLabel(), selectedAfter);
}

// clang-format off
void TreeInputTest::aClickOnTheSelectedLabelEditsOnceNoSecondClickFollows_data() {
    QTest::addColumn<QString>("selected");
    // Before the second click, in milliseconds; none for a single click.
    QTest::addColumn<int>("secondClickAfter");
    QTest::addColumn<bool>("edits");
    QTest::addColumn<bool>("expandedAfter");

    QTest::newRow("one click on the selected label") << "A" << -1 << true << false;
    QTest::newRow("one click on another label") << "D" << -1 << false << false;
    QTest::newRow("clicks 0.1 s apart: a double-click") << "A" << 100 << false << true;
    QTest::newRow("clicks 0.3 s apart: a double-click") << "A" << 300 << false << true;
    // 600 ms after the first click the second is a click of its own. The first may have opened the
    // editor by then, and either way an edit is open at the end with A still closed.
    QTest::newRow("clicks past the interval: an edit") << "A" << doubleClickInterval + 100 << true << false;
}
// clang-format on

void TreeInputTest::aClickOnTheSelectedLabelEditsOnceNoSecondClickFollows() {
    QFETCH(QString, selected);
    QFETCH(int, secondClickAfter);
    QFETCH(bool, edits);
    QFETCH(bool, expandedAfter);

    window->build("A(B),D");
    window->select(selected);
    tree()->setFocus();
    QCoreApplication::processEvents();

    // Far from any earlier click of the test run, in the events' clock.
    QTest::lastMouseTimestamp += 10 * doubleClickInterval;
    clickAfter(0, onLabel("A"));
    QCOMPARE(selectedLabel(), "A");
    if (secondClickAfter >= 0) {
        clickAfter(secondClickAfter, onLabel("A"));
    } else {
        // 250 ms is half the interval, when a second click could still make this a double-click,
        // so the editor must not be open yet.
        QTest::qWait(doubleClickInterval / 2);
        QVERIFY2(!editing(), "the editor opened before a second click could come");
    }
    waitForEditing(edits);
    QCOMPARE(item("A").Expanded(), expandedAfter);
    QCOMPARE(treeShape(*(*window)->TreeView1), "A(B),D");
}

// clang-format off
// A press on the selected label edits it only when the button comes up on the same label and
// the tree still has the focus once the interval has passed.
void TreeInputTest::aPressOnTheSelectedLabelEditsOnlyWhenReleasedThere_data() {
    QTest::addColumn<QString>("releasedAt");
    QTest::addColumn<bool>("focusLeaves");
    QTest::addColumn<bool>("edits");

    QTest::newRow("released on it") << "label of A" << false << true;
    QTest::newRow("released over another label") << "label of D" << false << false;
    QTest::newRow("released right of it") << "right of A" << false << false;
    QTest::newRow("released on it, the focus leaving before the interval") << "label of A" << true << false;
}
// clang-format on

void TreeInputTest::aPressOnTheSelectedLabelEditsOnlyWhenReleasedThere() {
    QFETCH(QString, releasedAt);
    QFETCH(bool, focusLeaves);
    QFETCH(bool, edits);

    window->build("A(B),D");
    window->select("A");
    tree()->setFocus();
    // Moves the events' clock on by 5 seconds, so that this press cannot pair up with the last
    // click of the test before and count as a double-click.
    QTest::lastMouseTimestamp += 10 * doubleClickInterval;
    QTest::mousePress(viewport(), Qt::LeftButton, {}, onLabel("A"));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(releasedAt));
    // The focus leaves right after the release, while the edit is still waiting for the interval
    // to pass, and that must call it off.
    if (focusLeaves)
        control("Edit1")->setFocus();
    waitForEditing(edits);
    QCOMPARE(selectedLabel(), "A");
}

// clang-format off
void TreeInputTest::expandingByHandBringsTheNewRowsIntoView_data() {
    QTest::addColumn<int>("children");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("firstVisibleAfter");

    // P on the seventh row of eight: three children fit once the view scrolls two rows; with
    // twelve, P goes to the top and no further.
    QTest::newRow("its button, three children") << 3 << "button" << "r2";
    QTest::newRow("its button, twelve children") << 12 << "button" << "P";
    QTest::newRow("Right, three children") << 3 << "Right" << "r2";
    QTest::newRow("+, twelve children") << 12 << "+" << "P";
    QTest::newRow("*, three children") << 3 << "*" << "r2";
    QTest::newRow("a double-click on its label") << 3 << "double-click" << "r2";
    QTest::newRow("by the program: no scrolling") << 3 << "program" << "r0";
}
// clang-format on

void TreeInputTest::expandingByHandBringsTheNewRowsIntoView() {
    QFETCH(int, children);
    QFETCH(QString, how);
    QFETCH(QString, firstVisibleAfter);

    QStringList kids;
    for (int i = 0; i < children; ++i)
        kids << QStringLiteral("c%1").arg(i);
    // P takes the place r6 would have, so the labels after it keep matching their row numbers
    // while P is closed. The seven rows at the end make the tree longer than the view.
    window->build(rows(6) + ",P(" + kids.join(u',') + ")," + "r7,r8,r9,r10,r11,r12,r13");
    window->select("P");
    tree()->setFocus();
    QCoreApplication::processEvents();
    // The starting point for every row of the table: P is already in sight, so selecting it has
    // scrolled nothing, and any later scrolling comes from the expansion.
    QCOMPARE(firstVisibleLabel(), "r0");

    if (how == "button")
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, onButton("P"));
    else if (how == "Right")
        QTest::keyClick(tree(), Qt::Key_Right);
    else if (how == "+")
        QTest::keyClick(tree(), Qt::Key_Plus, Qt::KeypadModifier);
    else if (how == "*")
        QTest::keyClick(tree(), Qt::Key_Asterisk, Qt::KeypadModifier);
    else if (how == "double-click")
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, onLabel("P"));
    else
        window->node("P")->Expand(false);
    QCoreApplication::processEvents();

    QVERIFY(item("P").Expanded());
    QCOMPARE(firstVisibleLabel(), firstVisibleAfter);
    QCOMPARE(selectedLabel(), "P");
}

// clang-format off
// Collapsing a node whose hidden rows hold the selection selects the node; when they hold the
// focus frame alone, the frame moves to the node and the selection stays where it was.
void TreeInputTest::collapsingKeepsTheSelectionAndTheFocusFrameInSight_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QString>("currentAfter");
    QTest::newRow("the selection inside") << "C" << "C" << "A" << "A";
    QTest::newRow("the focus frame alone inside") << "D" << "C" << "D" << "A";
    QTest::newRow("both outside") << "D" << "D" << "D" << "D";
}
// clang-format on

void TreeInputTest::collapsingKeepsTheSelectionAndTheFocusFrameInSight() {
    QFETCH(QString, selected);
    QFETCH(QString, current);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, currentAfter);
    window->build("A(B(C)),D");
    expandAll();
    window->select(selected);
    // Moves the focus frame alone, which sets up the case where the selection is outside A and the
    // frame inside it.
    tree()->makeCurrent(&item(current), false);
    item("A").Collapse(false);
    QCOMPARE(selectedLabel(), selectedAfter);
    QCOMPARE(currentLabel(), currentAfter);
    // Dereferencing the current node is sound here because the comparison above has returned
    // already if there was none: every expected label is non-empty.
    QCOMPARE(tree()->rowOf(*tree()->current()), tree()->rowOf(item(currentAfter)));
}

// clang-format off
// A view exactly some rows high: PageDown goes to its last row, which shows whole, and from
// there a page on; PageUp the same way up.
void TreeInputTest::pagingInAViewOfWholeRows_data() {
    QTest::addColumn<int>("rowsHigh");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("PageDown, five rows high: the fifth row") << 5 << int(Qt::Key_PageDown) << "r0" << "r4";
    QTest::newRow("PageDown from the last row: four rows on") << 5 << int(Qt::Key_PageDown) << "r4" << "r8";
    // A page less one row would be no step at all in a view one row high, so the selection moves
    // by at least one.
    QTest::newRow("PageDown, one row high: the next row") << 1 << int(Qt::Key_PageDown) << "r0" << "r1";
    QTest::newRow("PageUp from the first row, five rows high: four rows back") << 5 << int(Qt::Key_PageUp) << "r10" << "r6";
}
// clang-format on

void TreeInputTest::pagingInAViewOfWholeRows() {
    QFETCH(int, rowsHigh);
    QFETCH(int, key);
    QFETCH(QString, selected);
    QFETCH(QString, selectedAfter);
    window->build(rows(30));
    // What the tree's height has beyond its viewport, such as its border. Adding it back gives a
    // viewport of exactly rowsHigh rows, which is checked before any key is sent.
    const int frame = tree()->height() - tree()->viewport()->height();
    tree()->resize(tree()->width(), rowsHigh * tree()->rowHeight() + frame);
    QCoreApplication::processEvents();
    QCOMPARE(tree()->viewport()->height(), rowsHigh * tree()->rowHeight());
    window->select(selected);
    tree()->setFocus();
    // Puts the selected row at the top, so that paging starts from a known place: with r10 at the
    // top, PageUp goes four rows back to r6.
    scrollTo(selected);
    QTest::keyClick(tree(), Qt::Key(key));
    QCOMPARE(selectedLabel(), selectedAfter);
    QVERIFY2(tree()->viewport()->rect().contains(tree()->labelBox(item(selectedAfter))),
             "the row gone to is not whole in sight");
}

// clang-format off
// The editor keeps what was typed when another row is made current.
void TreeInputTest::anEditEndsAsTheClassicControlEndsIt_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shapeAfter");
    QTest::newRow("another row made current: the edit kept") << "current" << "A,typed,C";
    QTest::newRow("another row selected by the program: the edit kept") << "select" << "A,typed,C";
}
// clang-format on

void TreeInputTest::anEditEndsAsTheClassicControlEndsIt() {
    QFETCH(QString, what);
    QFETCH(QString, shapeAfter);
    window->build("A,B,C");
    window->select("B");
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F2);
    QVERIFY(editing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QTest::keyClicks(editor, "typed");
    // Two ways for the program to leave the row being edited: moving the current row without
    // selecting, and selecting another node. Both must store "typed" in B.
    if (what == "current")
        tree()->makeCurrent(&item("C"), false);
    else
        (*window)->TreeView1->SetSelected(&item("A"));
    QCoreApplication::processEvents();
    QVERIFY(!editing());
    QCOMPARE(treeShape(*(*window)->TreeView1), shapeAfter);
}

// clang-format off
// When an edit ends with the focus in the editor, the focus goes to the tree and nowhere on the
// way: no other control is told it came and went, as a screen reader would say it.
void TreeInputTest::theFocusGoesStraightBackFromTheEditor_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter keeps the edit") << int(Qt::Key_Return);
    QTest::newRow("Esc drops it") << int(Qt::Key_Escape);
}
// clang-format on

void TreeInputTest::theFocusGoesStraightBackFromTheEditor() {
    QFETCH(int, key);
    window->build("A,B,C");
    window->select("B");
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F2);
    QVERIFY(editing());
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, "typed");

    // Watches the whole application and lists each widget that receives the focus, in order.
    // Windows get focus events too, and isWidgetType leaves those out. Returning false lets every
    // event go on to its receiver, so watching changes nothing.
    struct FocusWatch : QObject {
        QList<QObject*> focused;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::FocusIn && watched->isWidgetType())
                focused << watched;
            return false;
        }
    } watch;
    // Installed after the editor has opened and been typed in, so the focus it received is not in
    // the list, and removed before the comparisons, which may return early.
    qApp->installEventFilter(&watch);
    QTest::keyClick(editor, Qt::Key(key));
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);

    QCOMPARE(QApplication::focusWidget(), tree());
    // Exactly one entry is expected. A control that had the focus for a moment on the way would
    // show here, though the final focus widget would be the same.
    QCOMPARE(watch.focused, QList<QObject*>{tree()});
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// makes for it has to be included after it, as the last line does.
TREELIST_TEST_MAIN(TreeInputTest)
#include "tst_treeinput.moc"
