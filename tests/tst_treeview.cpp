// The tree view as the classic control it stands in for: what it selects when the selection
// would vanish, where a click lands, and how it draws rows, labels, the selection, lines,
// buttons, tips and the in-place editor, checked on the pixels it paints.
#include "Palettes.h"
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/LabelWidths.h"
#include "vcl/qt/TreeControl.h"
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>
#include <optional>

class TreeViewTest : public WindowFixture {
    Q_OBJECT

private slots:

    void selectionPassesOnWhenItsNodeGoes_data();
    void selectionPassesOnWhenItsNodeGoes();
    void theSelectionPassedOnComesIntoSight_data();
    void theSelectionPassedOnComesIntoSight();
    void deletingTheFocusFrameLeavesTheSelectionAlone();
    void collapsingAroundTheSelectionSelectsTheCollapsedNode_data();
    void collapsingAroundTheSelectionSelectsTheCollapsedNode();
    void clicksBelowTheLastRowKeepTheSelection_data();
    void clicksBelowTheLastRowKeepTheSelection();
    void rowsAreSixteenPixelsApart();
    void rowsGrowWithTheText_data();
    void rowsGrowWithTheText();
    void highlightAndFocusMarkCoverTheLabelAlone_data();
    void highlightAndFocusMarkCoverTheLabelAlone();
    void selectionHiddenWhileTheViewLacksFocus();
    void branchLinesAndButtonsAreDrawn_data();
    void branchLinesAndButtonsAreDrawn();
    void labelsAreNeverCut();
    void aLabelPaintedInPartShowsAsPaintedWhole_data();
    void aLabelPaintedInPartShowsAsPaintedWhole();
    void scrollBarFollowsTheWidestShownRow();
    void aNewFontMeasuresEveryRowAgain();
    void everyLabelKeepsItsOwnWidth();
    void tipShowsALabelThatRunsPastTheEdgeWhole();
    void aLabelOfAnyLengthShowsWhatFits();
    void inPlaceEditorIsFramedWithItsTextSelected();
    void aTipGoesWithItsRow_data();
    void aTipGoesWithItsRow();
    void aTipStaysWhileThePointerIsOnItsRow_data();
    void aTipStaysWhileThePointerIsOnItsRow();
    void threePressesOnATipAreADoubleClickAndAPress();
    void aSurrogatePairAtTheBoundShowsWholeOrNotAtAll();

private:
    static QLabel* shownTip() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* tip = qobject_cast<QLabel*>(top);
                tip && tip->isVisible() && tip->windowType() == Qt::ToolTip)
                return tip;
        }
        return nullptr;
    }
    void restPointerOn(TTreeNode* node) const {
        const QPoint pos = tree()->rowRect(*node).topLeft() + QPoint(10, 8);
        const QPoint global = tree()->viewport()->mapToGlobal(pos);
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, pos, global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &move);
    }
    // The tip that comes once the pointer has rested on a node's label.
    QLabel* tipAt(TTreeNode* node) const {
        restPointerOn(node);
        static_cast<void>(QTest::qWaitFor([] { return shownTip() != nullptr; }, waitLimit));
        return shownTip();
    }
    // Whether no tip has come well after one would have, the pointer resting on the label.
    bool noTipComesAt(TTreeNode* node) const {
        restPointerOn(node);
        QTest::qWait(3 * QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return !shownTip();
    }
    TreeControl* tree() const { return &window->tree(); }
    QString selectedLabel() const {
        TTreeNode* node = (*window)->TreeView1->Selected();
        return node ? toQ(node->Text()) : QString();
    }
    // The view as painted, after its pending layout; with the focus when focused is set.
    QImage painted(bool focused = true) {
        if (focused) {
            tree()->setFocus();
            if (!QTest::qWaitFor([&] { return tree()->hasFocus(); }))
                qWarning("the view did not take the focus");
        }
        QCoreApplication::processEvents();
        return tree()->viewport()->grab().toImage();
    }
    QRect labelBox(const QString& label) const {
        const QRect cell = tree()->rowRect(*window->node(label));
        return {cell.left(), cell.top(), tree()->fontMetrics().horizontalAdvance(label) + 4,
                cell.height()};
    }
};

namespace {

// Pixels of a colour in a row of an image between two columns, both included.
int countIn(const QImage& image, int y, int left, int right, const QColor& colour) {
    int count = 0;
    for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
        count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// Whether a pixel is darker than the view's background: text, lines, buttons.
bool inked(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 160;
}

} // namespace

// clang-format off
void TreeViewTest::selectionPassesOnWhenItsNodeGoes_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("nowSelected");

    const QString tree = "A(B,C,D(E)),F";
    QTest::newRow("delete a middle child: its next sibling") << tree << "C" << "delete" << "A(B,D(E)),F" << "D";
    QTest::newRow("delete a last child: its parent") << tree << "D" << "delete" << "A(B,C),F" << "A";
    QTest::newRow("delete an only child: its parent") << tree << "E" << "delete" << "A(B,C,D),F" << "D";
    QTest::newRow("delete the last top-level node: its previous sibling") << tree << "F" << "delete" << "A(B,C,D(E))" << "A";
    QTest::newRow("delete the first top-level node: its next sibling") << tree << "A" << "delete" << "F" << "F";
    QTest::newRow("delete the only node: nothing") << "A" << "A" << "delete" << "" << "";
    QTest::newRow("up on a middle child: the node after it") << tree << "C" << "up" << "A(C,B,D(E)),F" << "D";
    QTest::newRow("up on a last child: its parent") << tree << "D" << "up" << "A(B,D(E),C),F" << "A";
    QTest::newRow("up on the last top-level node: the sibling it passed") << tree << "F" << "up" << "F,A(B,C,D(E))" << "A";
    QTest::newRow("down on a first child: the sibling it passed") << tree << "B" << "down" << "A(C,B,D(E)),F" << "C";
    QTest::newRow("down on the first top-level node: the sibling it passed") << tree << "A" << "down" << "F,A(B,C,D(E))" << "F";
}
// clang-format on

void TreeViewTest::selectionPassesOnWhenItsNodeGoes() {
    QFETCH(QString, shape);
    QFETCH(QString, selected);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(QString, nowSelected);

    window->build(shape);
    window->select(selected);
    TButton* button = command == "delete" ? (*window)->Button2
                      : command == "up"   ? (*window)->Button3
                                          : (*window)->Button4;
    TestWindow::click(button);

    QCOMPARE(treeShape(*(*window)->TreeView1), after);
    QCOMPARE(selectedLabel(), nowSelected);
    // The node selected holds the focus frame as well, for a second press to act on.
    if (!nowSelected.isEmpty())
        QCOMPARE(tree()->current(), tree()->selected());
}

// clang-format off
// The node that takes the selection from a node that goes comes into sight, wherever it lay:
// scrolled past above, as a parent is, or below the view.
void TreeViewTest::theSelectionPassedOnComesIntoSight_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("scrolledTo");
    QTest::addColumn<QString>("nowSelected");

    QTest::newRow("delete a last child at the bottom: its parent, above the view") << "delete" << "c39" << "c39" << "P";
    QTest::newRow("up on a last child at the bottom: its parent, above the view") << "up" << "c39" << "c39" << "P";
    QTest::newRow("delete a node above the view's rows: its next sibling") << "delete" << "P" << "c39" << "Q";
}
// clang-format on

void TreeViewTest::theSelectionPassedOnComesIntoSight() {
    QFETCH(QString, command);
    QFETCH(QString, selected);
    QFETCH(QString, scrolledTo);
    QFETCH(QString, nowSelected);

    QStringList children;
    for (int i = 0; i < 40; ++i)
        children << QStringLiteral("c%1").arg(i);
    window->build("P(" + children.join(u',') + "),Q");
    window->select(selected);
    tree()->scrollTo(*window->node(scrolledTo));
    TButton* button = command == "delete" ? (*window)->Button2 : (*window)->Button3;
    TestWindow::click(button);

    QCOMPARE(selectedLabel(), nowSelected);
    const QRect row = tree()->rowRect(*window->node(nowSelected));
    QVERIFY2(row.top() >= 0 && row.bottom() < tree()->viewport()->height(),
             qPrintable(QStringLiteral("its row lies at %1").arg(row.top())));
}

// The focus frame alone on a node that goes moves to its successor, and selects nothing.
void TreeViewTest::deletingTheFocusFrameLeavesTheSelectionAlone() {
    window->build("A,B,C");
    window->select("A");
    tree()->makeCurrent(window->node("B"), false);
    window->nodes().Delete(window->node("B"));
    QCOMPARE(selectedLabel(), "A");
    QCOMPARE(tree()->current(), window->node("C"));
}

// clang-format off
void TreeViewTest::collapsingAroundTheSelectionSelectsTheCollapsedNode_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("collapsed");
    QTest::addColumn<QString>("nowSelected");

    for (const QString how : {"button", "keyboard", "double-click", "program"}) {
        QTest::addRow("the selection two levels down, by %s", qPrintable(how)) << how << "A" << "A";
        // A double-click selects what it hits first.
        if (how != "double-click")
            QTest::addRow("the selection elsewhere, by %s", qPrintable(how)) << how << "D" << "C";
    }
}
// clang-format on

void TreeViewTest::collapsingAroundTheSelectionSelectsTheCollapsedNode() {
    QFETCH(QString, how);
    QFETCH(QString, collapsed);
    QFETCH(QString, nowSelected);

    window->build("A(B(C)),D(E)");
    window->node("D")->Expand(false);
    window->select("C");
    TTreeNode* node = window->node(collapsed);
    const QRect row = tree()->rowRect(*node);
    if (how == "button") {
        const QPoint button(row.left() - TreeControl::indentation / 2, row.center().y());
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, button);
    } else if (how == "keyboard") {
        // The focus frame on the node, the selection still below it: Left collapses it.
        tree()->setFocus();
        tree()->makeCurrent(node, false);
        QTest::keyClick(tree(), Qt::Key_Left);
    } else if (how == "double-click") {
        // As the platform delivers one: press, release, then press again as a double-click.
        const QPoint label = row.topLeft() + QPoint(4, row.height() / 2);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, label);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, label);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, label);
    } else {
        node->Collapse(false);
    }

    QVERIFY(!node->Expanded());
    QCOMPARE(selectedLabel(), nowSelected);
}

// clang-format off
void TreeViewTest::clicksBelowTheLastRowKeepTheSelection_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("left click") << int(Qt::LeftButton) << false;
    QTest::newRow("right click") << int(Qt::RightButton) << false;
    QTest::newRow("double-click") << int(Qt::LeftButton) << true;
}
// clang-format on

void TreeViewTest::clicksBelowTheLastRowKeepTheSelection() {
    QFETCH(int, button);
    QFETCH(bool, doubleClick);

    window->build("A,B");
    window->select("A");
    const QPoint below(20, tree()->rowRect(*window->node("B")).bottom() + 20);
    QVERIFY(!tree()->nodeAt(below));
    if (doubleClick)
        QTest::mouseDClick(tree()->viewport(), Qt::MouseButton(button), {}, below);
    else
        QTest::mouseClick(tree()->viewport(), Qt::MouseButton(button), {}, below);
    QCOMPARE(selectedLabel(), "A");
    QVERIFY(tree()->hasFocus());

    // What a click then does with nothing chosen by hand: "Удалить" deletes A.
    TestWindow::click((*window)->Button2);
    QCOMPARE(treeShape(*(*window)->TreeView1), "B");
}

void TreeViewTest::rowsAreSixteenPixelsApart() {
    window->build("A(B),C,D");
    window->node("A")->Expand(false);
    int top = tree()->rowRect(*window->node("A")).top();
    for (const QString label : {"A", "B", "C", "D"}) {
        const QRect row = tree()->rowRect(*window->node(label));
        QCOMPARE(row.top(), top);
        QCOMPARE(row.height(), 16);
        top += 16;
    }
    // Drawn so: the label's ink sits inside its own 16 pixels.
    const QImage image = painted(false);
    for (int row = 0; row < 4; ++row) {
        bool ink = false;
        for (int y = row * 16 + 1; y < row * 16 + 15 && !ink; ++y) {
            for (int x = TreeControl::indentation + 2; x < 80 && !ink; ++x)
                ink = inked(image, x, y);
        }
        QVERIFY2(ink, qPrintable(QStringLiteral("row %1 shows no label").arg(row)));
    }
}

// clang-format off
// A larger font, as at a higher density: the text height plus 3, rounded down to an even
// number, never below 16.
void TreeViewTest::rowsGrowWithTheText_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("rowHeight");

    QTest::newRow("text of 12: the least, 16") << 12 << 12 << 16;
    QTest::newRow("text of 13: 16") << 13 << 13 << 16;
    QTest::newRow("text of 14: 17, rounded down") << 14 << 14 << 16;
    QTest::newRow("text of 15: 18") << 15 << 15 << 18;
    QTest::newRow("text of 16: 19, rounded down") << 16 << 16 << 18;
    QTest::newRow("text of 21: 24") << 20 << 21 << 24;
    QTest::newRow("text of 26: 29, rounded down") << 25 << 26 << 28;
}
// clang-format on

void TreeViewTest::rowsGrowWithTheText() {
    QFETCH(int, pixelSize);
    QFETCH(int, textHeight);
    QFETCH(int, rowHeight);

    QFont font = tree()->font();
    font.setPixelSize(pixelSize);
    tree()->setFont(font);
    QCOMPARE(tree()->fontMetrics().height(), textHeight);
    window->build("A,B,C");
    const QRect first = tree()->rowRect(*window->node("A"));
    const QRect third = tree()->rowRect(*window->node("C"));
    QCOMPARE(first.height(), rowHeight);
    QCOMPARE(third.top() - first.top(), 2 * rowHeight);
}

// clang-format off
// The focus mark, as the buttons' and the check box's, shows once the keyboard has been used in
// the window: in one used with the mouse alone it never does.
void TreeViewTest::highlightAndFocusMarkCoverTheLabelAlone_data() {
    QTest::addColumn<bool>("keyUsed");
    QTest::newRow("before any key") << false;
    QTest::newRow("once a key was pressed") << true;
}
// clang-format on

void TreeViewTest::highlightAndFocusMarkCoverTheLabelAlone() {
    QFETCH(bool, keyUsed);
    window->build("Short,Much longer label");
    window->select("Short");
    QImage image = painted();
    if (keyUsed) {
        // Up on the first row moves nothing.
        QTest::keyClick(tree(), Qt::Key_Up);
        image = painted();
        QCOMPARE(selectedLabel(), "Short");
    }
    const QColor highlight = tree()->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect box = labelBox("Short");
    // The line just above the label's lowest pixel row: clear of its text, which has no
    // descenders.
    const int y = box.bottom() - 1;

    QVERIFY2(countIn(image, y, box.left() + 1, box.right() - 1, highlight) > box.width() / 2,
             "the label is not highlighted");
    QCOMPARE(countIn(image, y, box.right() + 1, image.width() - 1, highlight), 0);
    QCOMPARE(countIn(image, y, 0, box.left() - 1, highlight), 0);
    // The focus mark: dots along the box's top edge, none beyond it.
    int dots = 0;
    for (int x = box.left(); x <= box.right(); ++x)
        dots += image.pixelColor(x, box.top()) != highlight ? 1 : 0;
    if (!keyUsed) {
        QCOMPARE(dots, 0);
        return;
    }
    QVERIFY2(dots > box.width() / 4, "no focus mark on the label");
    QCOMPARE(countIn(image, box.top(), box.right() + 2, image.width() - 1, highlight), 0);
}

void TreeViewTest::selectionHiddenWhileTheViewLacksFocus() {
    window->build("A");
    window->select("A");
    (*window)->Edit1->SetFocus();
    WAIT_VERIFY(!tree()->hasFocus());
    const QImage image = painted(false);
    const QColor highlight = tree()->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect box = labelBox("A");
    QCOMPARE(countIn(image, box.center().y(), 0, image.width() - 1, highlight), 0);
    QCOMPARE(selectedLabel(), "A");
}

// Dotted lines join each node to its parent and siblings; a boxed button opens a parent.
void TreeViewTest::branchLinesAndButtonsAreDrawn_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("the default palette") << "default";
    QTest::newRow("a dark palette") << "dark";
    QTest::newRow("a dark palette whose grey text is lost in it") << "dark, lost grey";
}

// Lines and buttons stand out from the background by 3:1 at least, under any palette.
void TreeViewTest::branchLinesAndButtonsAreDrawn() {
    QFETCH(QString, palette);
    // The window takes the scheme the desktop has when it opens.
    const ScopedPalette scheme(paletteNamed(palette));
    window.reset();
    window.emplace();
    window->build("A(B,C),D");
    window->node("A")->Expand(false);
    const QImage image = painted(false);
    const QColor background = tree()->palette().color(QPalette::Base);
    const auto inked = [&](const QImage& in, int x, int y) {
        return contrastRatio(in.pixelColor(x, y), background) >= 3.0;
    };
    const int indent = TreeControl::indentation;
    const QRect a = tree()->rowRect(*window->node("A"));
    const QRect d = tree()->rowRect(*window->node("D"));

    // A's button: a box around the centre of the first column of indentation.
    const QPoint centre(a.left() - indent + indent / 2, a.center().y());
    int boxEdge = 0;
    for (int y = centre.y() - 6; y < centre.y() - 2; ++y) {
        int inkedAcross = 0;
        for (int dx = -4; dx <= 4; ++dx)
            inkedAcross += inked(image, centre.x() + dx, y) ? 1 : 0;
        boxEdge = std::max(boxEdge, inkedAcross);
    }
    QVERIFY2(boxEdge >= 7, "no button box above A's centre");
    int minus = 0;
    for (int y = centre.y() - 1; y <= centre.y() + 1; ++y) {
        for (int dx = -2; dx <= 2; ++dx)
            minus += inked(image, centre.x() + dx, y) ? 1 : 0;
    }
    QVERIFY2(minus >= 3, "no minus sign in A's button");

    // The vertical line from A down to D, dotted: ink on every other pixel or so.
    int dotted = 0;
    for (int y = a.bottom() + 1; y < d.top(); ++y)
        dotted += inked(image, centre.x(), y) ? 1 : 0;
    QVERIFY2(dotted >= (d.top() - a.bottom()) / 3, "no line joins A to D");
    QVERIFY2(dotted < d.top() - a.bottom() - 1, "the line is not dotted");

    // B's horizontal line, in its parent's column of indentation.
    const QRect b = tree()->rowRect(*window->node("B"));
    int across = 0;
    for (int y = b.center().y(); y <= b.center().y() + 1; ++y) {
        for (int x = b.left() - indent / 2; x < b.left(); ++x)
            across += inked(image, x, y) ? 1 : 0;
    }
    QVERIFY2(across >= 2, "no line leads to B");
}

void TreeViewTest::labelsAreNeverCut() {
    const QString label = "begin " + QString(60, u'w') + " end|";
    window->build("A");
    window->setEdits({label});
    window->select("A");
    TestWindow::click((*window)->Button1);
    const QImage image = painted(false);
    const int viewWidth = tree()->viewport()->width();
    const QRect box = labelBox(label);
    QVERIFY(box.right() > viewWidth);

    // The label runs on to the view's edge: no ellipsis stops it short.
    bool inkNearEdge = false;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        inkNearEdge =
            inkNearEdge || inked(image, viewWidth - 3, y) || inked(image, viewWidth - 4, y);
    QVERIFY2(inkNearEdge, "the label stops short of the edge");

    // Scrolled to its end, the label ends with its last character in view.
    QScrollBar* bar = tree()->horizontalScrollBar();
    WAIT_VERIFY(bar->isVisible());
    QCOMPARE(bar->maximum(), box.right() + 1 - viewWidth);
    bar->setValue(bar->maximum());
    const QImage scrolled = painted(false);
    const int end = viewWidth - 1 - 2; // the margin after the text
    bool lastStroke = false;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        lastStroke = lastStroke || inked(scrolled, end - 1, y) || inked(scrolled, end - 2, y);
    QVERIFY2(lastStroke, "the end of the label is not drawn");
}

// A repaint of part of the view, as a scroll asks for, paints a label that begins in that part
// as the whole view's paint does, up to its first column.
void TreeViewTest::aLabelPaintedInPartShowsAsPaintedWhole_data() {
    QTest::addColumn<int>("stripLeft");  // from the label's first column
    QTest::addColumn<int>("stripWidth"); // 0 for the rest of the view
    QTest::newRow("the label's first column alone") << 0 << 1;
    QTest::newRow("a strip that ends on it") << -6 << 7;
    QTest::newRow("from it to the view's edge") << 0 << 0;
    QTest::newRow("a strip left of it") << -8 << 8;
}

void TreeViewTest::aLabelPaintedInPartShowsAsPaintedWhole() {
    QFETCH(int, stripLeft);
    QFETCH(int, stripWidth);
    // A chain deeper than the view is wide, and in it the deepest node whose label still
    // begins inside the view.
    QString shape = QStringLiteral("n30");
    for (int level = 29; level >= 0; --level)
        shape = QStringLiteral("n%1(%2)").arg(level).arg(shape);
    window->build(shape);
    window->select(QStringLiteral("n30"));
    QCoreApplication::processEvents();
    const int width = tree()->viewport()->width();
    const QString deepest = QStringLiteral("n%1").arg((width - 1) / TreeControl::indentation - 1);
    window->select(deepest);
    const QImage whole = painted();
    const QRect box = labelBox(deepest);
    const int first = box.left();
    QVERIFY(first < width);

    const int left = first + stripLeft;
    const QRect strip(left, 0, stripWidth > 0 ? stripWidth : width - left, whole.height());
    QImage part(whole.size(), whole.format());
    part.fill(Qt::magenta);
    // Rendered from the strip's corner, which lands on the target at the offset given.
    tree()->viewport()->render(&part, strip.topLeft(), QRegion(strip));
    // The label's first column shows it: highlight between the focus mark's dots.
    const QColor highlight = tree()->palette().color(QPalette::Active, QPalette::Highlight);
    int highlighted = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        highlighted += whole.pixelColor(first, y) == highlight ? 1 : 0;
    QVERIFY2(highlighted > 0, "the whole view's paint leaves the label's first column out");
    for (int x = strip.left(); x <= strip.right(); ++x) {
        for (int row = 0; row < whole.height(); ++row) {
            if (part.pixel(x, row) != whole.pixel(x, row))
                QFAIL(qPrintable(QStringLiteral("the part differs at (%1, %2)").arg(x).arg(row)));
        }
    }
}

void TreeViewTest::scrollBarFollowsTheWidestShownRow() {
    const QString wide(80, u'w');
    window->build("A(" + wide + "),B");
    QScrollBar* bar = tree()->horizontalScrollBar();
    QCoreApplication::processEvents();
    QVERIFY2(!bar->isVisible(), "a hidden row widens the view");

    window->node("A")->Expand(false);
    WAIT_VERIFY(bar->isVisible());
    const int indent = TreeControl::indentation;
    QCOMPARE(bar->maximum(), 2 * indent + tree()->fontMetrics().horizontalAdvance(wide) + 4 -
                                 tree()->viewport()->width());

    window->node("A")->Collapse(false);
    WAIT_VERIFY(!bar->isVisible());
    window->node("A")->Expand(false);
    WAIT_VERIFY(bar->isVisible());
    window->select(wide);
    TestWindow::click((*window)->Button2);
    WAIT_VERIFY(!bar->isVisible());
    // A label edited in place widens and narrows the view as well.
    window->rename(1, wide + wide);
    WAIT_VERIFY(bar->isVisible());
    window->rename(1, "B");
    WAIT_VERIFY(!bar->isVisible());
}

// Widths are remembered by text for one font: a new font measures every row again, the rows
// hidden at the change among them.
void TreeViewTest::aNewFontMeasuresEveryRowAgain() {
    const QString wide(80, u'w');
    window->build("A(" + wide + "),B(" + wide + ")");
    window->node("A")->Expand(false);
    QScrollBar* bar = tree()->horizontalScrollBar();
    const auto widest = [&] {
        return 2 * TreeControl::indentation + tree()->fontMetrics().horizontalAdvance(wide) + 4 -
               tree()->viewport()->width();
    };
    WAIT_COMPARE(bar->maximum(), widest());

    QFont larger = tree()->font();
    larger.setPixelSize(2 * QFontInfo(larger).pixelSize());
    tree()->setFont(larger);
    WAIT_COMPARE(bar->maximum(), widest());
    window->node("A")->Collapse(false);
    window->node("B")->Expand(false);
    WAIT_COMPARE(bar->maximum(), widest());
}

// More labels than the view remembers the widths of, measured, found and measured again: each
// row as wide as its label, in any order of coming and going.
void TreeViewTest::everyLabelKeepsItsOwnWidth() {
    const QFontMetrics metrics = tree()->fontMetrics();
    std::vector<ShapeEntry> entries;
    qsizetype units = 0;
    // Labels of one length apart from one another as well: wide and narrow letters mixed.
    for (int n = 0; units <= 2 * LabelWidths::unitsHeld; ++n) {
        entries.push_back({QString(n % 97, u'w') + QString(n / 97 + 1, u'i'), 0});
        units += entries.back().label.size() + LabelWidths::entryUnits;
    }
    window->build(entries);
    const auto checkWidths = [&] {
        for (TTreeNode* node = (*window)->TreeView1->Items->GetFirstNode(); node;
             node = node->getNextSibling()) {
            if (tree()->labelBox(*node).width() != metrics.horizontalAdvance(toQ(node->Text())) + 4)
                return false;
        }
        return true;
    };
    QVERIFY2(checkWidths(), "a row is measured wrong as it comes");
    // Each label moves to the next row: the last ones are found, the first measured again.
    for (TTreeNode* node = (*window)->TreeView1->Items->GetFirstNode(); node->getNextSibling();
         node = node->getNextSibling())
        node->SetText(node->getNextSibling()->Text());
    QVERIFY2(checkWidths(), "a row is measured wrong as it changes");
}

void TreeViewTest::tipShowsALabelThatRunsPastTheEdgeWhole() {
    const QString longLabel = "<b>x</b>\n" + QString(80, u'w');
    window->build("short");
    window->setEdits({longLabel});
    window->select("");
    TestWindow::click((*window)->Button1);
    QCoreApplication::processEvents();

    QVERIFY(noTipComesAt(window->node("short")));
    QLabel* tip = tipAt(window->node(longLabel));
    QVERIFY(tip);
    // As typed, on one line, in the window's font.
    QCOMPARE(tip->textFormat(), Qt::PlainText);
    QCOMPARE(tip->text(), QString(longLabel).replace(u'\n', u' '));
    QVERIFY(!tip->wordWrap());
    QCOMPARE(tip->font(), (*window)->Widget()->font());
    QVERIFY(tip->height() < 2 * tip->fontMetrics().height());
    QVERIFY(tip->width() >= tip->fontMetrics().horizontalAdvance(tip->text()));
    // Laid over the label it completes, and gone when the pointer leaves.
    const QPoint label = tree()->viewport()->mapToGlobal(labelBox(longLabel).topLeft());
    QCOMPARE(tip->x(), label.x());
    QCursor::setPos((*window)->Widget()->frameGeometry().bottomRight() + QPoint(50, 50));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree()->viewport(), &leave);
    QVERIFY(!tip->isVisible());
}

// clang-format off
// A tip shows its row's label: when the row goes, or scrolls away under it, the tip goes too.
void TreeViewTest::aTipGoesWithItsRow_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("its node deleted") << "delete";
    QTest::newRow("its parent collapsed") << "collapse";
    QTest::newRow("the rows scrolled") << "scroll";
    QTest::newRow("the view scrolled sideways") << "sideways";
    QTest::newRow("a wheel turned over it") << "wheel";
}
// clang-format on

void TreeViewTest::aTipGoesWithItsRow() {
    QFETCH(QString, change);
    const QString longLabel = QString(80, u'w');
    window->build("P(" + longLabel + "),r1,r2,r3,r4,r5,r6,r7,r8,r9");
    window->node("P")->Expand(false);
    QCoreApplication::processEvents();
    QVERIFY(tipAt(window->node(longLabel)));
    if (change == "delete")
        window->nodes().Delete(window->node(longLabel));
    else if (change == "collapse")
        window->node("P")->Collapse(false);
    else if (change == "scroll")
        tree()->verticalScrollBar()->setValue(2);
    else if (change == "sideways")
        tree()->horizontalScrollBar()->setValue(tree()->horizontalScrollBar()->singleStep());
    else {
        const QPoint at = tree()->rowRect(*window->node(longLabel)).topLeft() + QPoint(10, 8);
        QWheelEvent wheel(at, tree()->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree()->viewport(), &wheel);
    }
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible() || top->windowType() != Qt::ToolTip, "the tip stayed");
}

// clang-format off
// The tip stays while the pointer is on any pixel row of its label's row, its first and its last
// included, and goes one pixel row off it either way.
void TreeViewTest::aTipStaysWhileThePointerIsOnItsRow_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("stays");
    QTest::newRow("its first pixel row") << "top" << true;
    QTest::newRow("its last pixel row") << "bottom" << true;
    QTest::newRow("the pixel row above it") << "above" << false;
    QTest::newRow("the pixel row below it") << "below" << false;
}
// clang-format on

void TreeViewTest::aTipStaysWhileThePointerIsOnItsRow() {
    QFETCH(QString, where);
    QFETCH(bool, stays);
    const QString longLabel = QString(80, u'w');
    window->build("r1," + longLabel + ",r3");
    QCoreApplication::processEvents();
    TTreeNode* node = window->node(longLabel);
    QVERIFY(tipAt(node));
    const QRect row = tree()->rowRect(*node);
    // Left of the label, where the tip does not lie: only the row decides.
    const int y = where == "top"      ? row.top()
                  : where == "bottom" ? row.bottom()
                  : where == "above"  ? row.top() - 1
                                      : row.bottom() + 1;
    const QPoint at(2, y);
    QCursor::setPos(tree()->viewport()->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, at, tree()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree()->viewport(), &move);
    QCoreApplication::processEvents();
    QCOMPARE(shownTip() != nullptr, stays);
}

// Qt makes no double-click of presses on a tip window; the tip tells them apart itself, and a
// third press in quick succession starts anew: the node opens once, and stays open.
void TreeViewTest::threePressesOnATipAreADoubleClickAndAPress() {
    const QString longLabel = QString(80, u'w');
    window->build("r1," + longLabel + "(child),r3");
    QCoreApplication::processEvents();
    TTreeNode* node = window->node(longLabel);
    QLabel* tip = tipAt(node);
    QVERIFY(tip);
    const QPoint at = tip->rect().center();
    ulong time = 1000000;
    for (int press = 0; press < 3; ++press) {
        time += 50;
        QMouseEvent down(QEvent::MouseButtonPress, at, tip->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        down.setTimestamp(time);
        QApplication::sendEvent(tip, &down);
        time += 20;
        QMouseEvent up(QEvent::MouseButtonRelease, at, tip->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        up.setTimestamp(time);
        QApplication::sendEvent(tip, &up);
        if (press == 0)
            QCOMPARE(selectedLabel(), longLabel);
        if (press == 1)
            QVERIFY2(node->Expanded(), "the second press did not open the node");
    }
    QVERIFY2(node->Expanded(), "the third press closed the node again");
}

// A row shows a label's first 4,096 units, but never half a surrogate pair: when the 4,096th
// unit begins a pair, the row ends before it.
void TreeViewTest::aSurrogatePairAtTheBoundShowsWholeOrNotAtAll() {
    const QString before(4095, u'w');
    const QString pair = QStringLiteral("\U0001F600");
    QCOMPARE(pair.size(), 2);
    const QFontMetrics metrics = tree()->fontMetrics();
    // Half a pair would take room of its own, so that a row that showed it would be wider.
    QVERIFY(metrics.horizontalAdvance(before + pair.left(1)) != metrics.horizontalAdvance(before));
    window->build("short");
    window->setEdits({before + pair + "tail"});
    window->select("short");
    TestWindow::click((*window)->Button1);
    QCOMPARE(tree()->columnWidth(),
             TreeControl::indentation + metrics.horizontalAdvance(before) + 4);
}

// A label of two million characters keeps them all, but shows, measures and tips only what
// can show: the row as wide as its first 4,096 characters, the tip as wide as the screen.
void TreeViewTest::aLabelOfAnyLengthShowsWhatFits() {
    const QString huge = QString(1 << 21, u'w');
    window->build("short");
    window->setEdits({huge});
    window->select("");
    TestWindow::click((*window)->Button1);
    QCoreApplication::processEvents();

    TTreeNode* node = window->nodes().Item(1);
    QCOMPARE(toQ(node->Text()), huge);
    QCOMPARE(toQ(head->next->text1), huge);
    const QFontMetrics metrics = tree()->fontMetrics();
    const int shownWidth = metrics.horizontalAdvance(QString(4096, u'w'));
    QVERIFY(tree()->columnWidth() > shownWidth);
    QVERIFY(tree()->columnWidth() < shownWidth + 2 * TreeControl::indentation);
    QLabel* tip = tipAt(node);
    QVERIFY(tip);
    QVERIFY(tip->text().startsWith(u"www"));
    QVERIFY(tip->text().endsWith(u'\u2026'));
    QVERIFY(tip->height() < 2 * tip->fontMetrics().height());
    QVERIFY(tip->geometry().right() <= tip->screen()->availableGeometry().right());
    QVERIFY(tip->width() > tip->screen()->availableGeometry().width() / 2);

    // Scrolled far sideways, the label begins far left of every screen: its tip still lies
    // within the screen, from its left edge.
    QCursor::setPos(QPoint(0, 0));
    tree()->tips().hide();
    tree()->horizontalScrollBar()->setValue(tree()->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QRect box = tree()->labelBox(*node);
    QVERIFY(tree()->viewport()->mapToGlobal(box.topLeft()).x() <
            tip->screen()->availableGeometry().left());
    const QPoint onLabel(tree()->viewport()->width() / 2, box.center().y());
    QCursor::setPos(tree()->viewport()->mapToGlobal(onLabel));
    QMouseEvent move(QEvent::MouseMove, onLabel, tree()->viewport()->mapToGlobal(onLabel),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree()->viewport(), &move);
    WAIT_VERIFY(shownTip());
    const QRect screen = shownTip()->screen()->availableGeometry();
    QVERIFY2(screen.contains(shownTip()->geometry()),
             qPrintable(QStringLiteral("the tip lies at %1,%2, %3 wide, past the screen")
                            .arg(shownTip()->x())
                            .arg(shownTip()->y())
                            .arg(shownTip()->width())));
}

void TreeViewTest::inPlaceEditorIsFramedWithItsTextSelected() {
    window->build("A,Label");
    window->select("Label");
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && editor->parentWidget() == tree()->viewport());
    QCOMPARE(editor->selectedText(), "Label");
    const QRect box = labelBox("Label");
    QCOMPARE(editor->geometry().topLeft(), box.topLeft());
    QCOMPARE(editor->height(), 16);
    QVERIFY(editor->width() >= box.width() && editor->width() < tree()->viewport()->width());

    // A frame one pixel thin: dark at the edge, the edit's base just inside it.
    const QImage image = editor->grab().toImage();
    const int y = image.height() / 2;
    QVERIFY(inked(image, 0, y) && inked(image, image.width() - 1, y));
    QVERIFY(!inked(image, 1, y) && !inked(image, image.width() - 2, y));
    QVERIFY(inked(image, image.width() / 2, 0) && !inked(image, image.width() - 3, 1));
    QTest::keyClick(editor, Qt::Key_Escape);
}

TREELIST_TEST_MAIN(TreeViewTest)
#include "tst_treeview.moc"
