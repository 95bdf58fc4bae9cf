// What the screen gets from the tree's repaints, beyond what a paint of the whole view shows:
// a strip of rows painted alone looks as it does in a whole paint, the lines of the ancestors
// above it included; after each kind of change the pixels the window holds, moved by a scroll
// and repainted only where the change asked, are those a whole paint draws; and the lines into
// every kind of last child reach it and stop there. Read on Qt's offscreen platform from the
// window's own backing store, which holds what a screen would show.
#include "Palettes.h"
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"

#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>

namespace {

// The regions the viewport repaints while it lives.
class Repaints : public QObject {
public:
    explicit Repaints(QWidget* viewport) : viewport_(viewport) {
        viewport->installEventFilter(this);
    }
    ~Repaints() override { viewport_->removeEventFilter(this); }
    QRegion painted;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport_ && event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++count;
        }
        return false;
    }

private:
    QWidget* viewport_;
};

} // namespace

class RepaintTest : public WindowFixture {
    Q_OBJECT

private slots:
    void aStripOfRowsPaintedAloneShowsAsInAWholePaint_data();
    void aStripOfRowsPaintedAloneShowsAsInAWholePaint();
    void theScreenShowsWhatAWholePaintDraws_data();
    void theScreenShowsWhatAWholePaintDraws();
    void linesReachEveryKindOfLastChild_data();
    void linesReachEveryKindOfLastChild();

private:
    TreeControl& tree() const { return window->tree(); }
    QWidget* viewport() const { return tree().viewport(); }
    // Every pending layout and repaint done.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // The viewport's pixels as the window's backing store holds them.
    QImage onScreen() const {
        QWidget* form = (*window)->Widget();
        const QImage all = form->screen()->grabWindow(form->winId()).toImage();
        const QPoint at = viewport()->mapTo(form, QPoint());
        return all.copy(QRect(at, viewport()->size()));
    }
    // The viewport painted whole, afresh.
    QImage paintedWhole() const { return viewport()->grab().toImage(); }
    void openAll() {
        for (TTreeNode* n = window->nodes().GetFirstNode(); n; n = n->GetNext())
            n->Expand(false);
    }
};

// clang-format off
void RepaintTest::aStripOfRowsPaintedAloneShowsAsInAWholePaint_data() {
    QTest::addColumn<QString>("firstRow"); // the label of the strip's first row
    QTest::addColumn<int>("rows");         // rows the strip spans, 0 for the rest of the view
    QTest::addColumn<int>("offset");       // pixels from the row's top the strip begins at
    QTest::newRow("a row deep inside a subtree, its ancestors' lines going on") << "d" << 1 << 0;
    QTest::newRow("from half-way down a row deep inside a subtree") << "d" << 2 << 8;
    QTest::newRow("a last child's row, a line ending at it") << "e" << 1 << 0;
    QTest::newRow("the row after a subtree, the lines that ended above it") << "f" << 1 << 0;
    QTest::newRow("the last top-level row") << "h" << 1 << 0;
    QTest::newRow("from inside a subtree to the view's bottom") << "c" << 0 << 3;
}
// clang-format on

void RepaintTest::aStripOfRowsPaintedAloneShowsAsInAWholePaint() {
    QFETCH(QString, firstRow);
    QFETCH(int, rows);
    QFETCH(int, offset);
    window->build("a(b(c(d,e),f),g),h");
    openAll();
    window->select("g");
    settle();
    const QImage whole = paintedWhole();
    const QRect row = tree().rowRect(*window->node(firstRow));
    const int top = row.top() + offset;
    const int height = rows > 0 ? rows * tree().rowHeight() : whole.height() - top;
    const QRect strip(0, top, whole.width(), height);
    QImage part(whole.size(), whole.format());
    part.fill(Qt::magenta);
    viewport()->render(&part, strip.topLeft(), QRegion(strip));
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (part.pixel(x, y) != whole.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the strip differs at (%1, %2)").arg(x).arg(y)));
        }
    }
}

// clang-format off
void RepaintTest::theScreenShowsWhatAWholePaintDraws_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("mostRowsRepainted"); // -1: no bound
    QTest::newRow("scrolled down one row") << "scroll down" << 2;
    QTest::newRow("scrolled up one row") << "scroll up" << 2;
    QTest::newRow("scrolled down a page") << "page down" << -1;
    QTest::newRow("scrolled sideways") << "sideways" << -1;
    QTest::newRow("a first child added under a closed node") << "child under closed" << -1;
    QTest::newRow("a child added under an open node") << "child under open" << -1;
    QTest::newRow("a label changed") << "relabel" << -1;
    QTest::newRow("a node deleted") << "delete" << -1;
    QTest::newRow("a node opened") << "expand" << -1;
    QTest::newRow("a node closed") << "collapse" << -1;
    QTest::newRow("another row selected") << "select" << -1;
    QTest::newRow("the focus gone to an edit box") << "focus out" << -1;
    QTest::newRow("a batch of changes within an update") << "batch" << -1;
}
// clang-format on

void RepaintTest::theScreenShowsWhatAWholePaintDraws() {
    QFETCH(QString, change);
    QFETCH(int, mostRowsRepainted);
    // Whole device pixels, so that a grab of the window and of the viewport line up.
    QVERIFY(qFuzzyCompare((*window)->Widget()->devicePixelRatioF(), 1.0));
    QVERIFY(QTest::qWaitForWindowExposed((*window)->Widget()));
    QStringList labels;
    for (int i = 0; i < 40; ++i)
        labels << QStringLiteral("row %1").arg(i);
    labels[3] = "closed(inside)";
    labels[5] = "open(x,y)";
    labels[7] = QStringLiteral("wide ") + QString(60, u'w');
    window->build(labels.join(u','));
    window->node("open")->Expand(false);
    window->select("row 2");
    tree().setFocus();
    tree().verticalScrollBar()->setValue(1);
    settle();
    QCOMPARE(onScreen(), paintedWhole());

    const Repaints repaints(viewport());
    TTreeNodes& nodes = window->nodes();
    if (change == "scroll down")
        tree().verticalScrollBar()->setValue(2);
    else if (change == "scroll up")
        tree().verticalScrollBar()->setValue(0);
    else if (change == "page down")
        tree().verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else if (change == "sideways")
        tree().horizontalScrollBar()->setValue(tree().horizontalScrollBar()->singleStep());
    else if (change == "child under closed")
        nodes.AddChild(window->node("row 4"), fromQ("new"));
    else if (change == "child under open")
        nodes.AddChild(window->node("open"), fromQ("new"));
    else if (change == "relabel")
        window->node("row 4")->SetText(fromQ("relabelled"));
    else if (change == "delete")
        nodes.Delete(window->node("row 4"));
    else if (change == "expand")
        window->node("closed")->Expand(false);
    else if (change == "collapse")
        window->node("open")->Collapse(false);
    else if (change == "select")
        window->select("row 6");
    else if (change == "focus out")
        (*window)->Edit1->SetFocus();
    else if (change == "batch") {
        nodes.BeginUpdate();
        nodes.AddChild(window->node("row 4"), fromQ("new"));
        nodes.Delete(window->node("row 6"));
        window->node("row 8")->SetText(fromQ("relabelled"));
        nodes.EndUpdate();
    }
    settle();
    // What the change asked for, before a whole paint adds its own.
    const QRegion repainted = repaints.painted;
    const int repaintCount = repaints.count;
    const QImage screen = onScreen();
    const QImage whole = paintedWhole();
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (screen.pixel(x, y) != whole.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the screen differs from a whole paint at (%1, %2)")
                                     .arg(x)
                                     .arg(y)));
        }
    }
    QVERIFY2(repaintCount > 0, "the change asked for no repaint");
    if (mostRowsRepainted >= 0) {
        const QRect bounds = repainted.boundingRect();
        QVERIFY2(bounds.height() <= mostRowsRepainted * tree().rowHeight(),
                 qPrintable(QStringLiteral("a one-row scroll repainted %1 pixels' height")
                                .arg(bounds.height())));
    }
}

// clang-format off
// The node's own column: a dotted line down from the row's top to its middle, on to the
// label; and, for a last child, nothing below the middle.
void RepaintTest::linesReachEveryKindOfLastChild_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("open");  // the nodes opened, by label
    QTest::addColumn<QString>("node");
    QTest::newRow("the last top-level node") << "a,b,c" << "" << "c";
    QTest::newRow("the last top-level node, with children, closed") << "a,b,c(d)" << "" << "c";
    QTest::newRow("the last top-level node, with children, open") << "a,b,c(d)" << "c" << "c";
    QTest::newRow("a last child") << "a(b,c),d" << "a" << "c";
    QTest::newRow("an only child") << "a(b),c" << "a" << "b";
    QTest::newRow("a last child with children, closed") << "a(b,c(d)),e" << "a" << "c";
    QTest::newRow("a last child with children, open") << "a(b,c(d)),e" << "a,c" << "c";
    QTest::newRow("a last child of a last child") << "a(b(c))" << "a,b" << "c";
}
// clang-format on

void RepaintTest::linesReachEveryKindOfLastChild() {
    QFETCH(QString, shape);
    QFETCH(QString, open);
    QFETCH(QString, node);
    window->build(shape);
    for (const QString& label : open.split(u',', Qt::SkipEmptyParts))
        window->node(label)->Expand(false);
    settle();
    const QImage image = paintedWhole();
    TTreeNode* const last = window->node(node);
    const QRect row = tree().rowRect(*last);
    const QColor base = tree().palette().color(QPalette::Base);
    const auto inked = [&](int x, int y) {
        return contrastRatio(image.pixelColor(x, y), base) > 1.5;
    };
    const int indent = TreeControl::indentation;
    const int middleX = row.left() - indent + indent / 2;
    const int middleY = row.top() + row.height() / 2;
    const bool boxed = last->HasChildren();
    // Above the box, or down to the middle: dotted, one pixel in two.
    int above = 0;
    const int aboveEnd = boxed ? middleY - 5 : middleY - 1;
    for (int y = row.top(); y <= aboveEnd; ++y)
        above += inked(middleX, y) ? 1 : 0;
    QVERIFY2(above >= (aboveEnd - row.top()) / 2,
             qPrintable(QStringLiteral("%1 of the %2 pixels above the middle inked")
                            .arg(above)
                            .arg(aboveEnd - row.top() + 1)));
    // On to the label.
    int across = 0;
    const int acrossStart = boxed ? middleX + 5 : middleX + 1;
    for (int x = acrossStart; x < row.left(); ++x)
        across += inked(x, middleY) ? 1 : 0;
    QVERIFY2(across >= (row.left() - acrossStart) / 2 - 1, "no line on to the label");
    // Nothing goes on down past a last child.
    const int belowStart = boxed ? middleY + 5 : middleY + 1;
    for (int y = belowStart; y < row.bottom(); ++y)
        QVERIFY2(!inked(middleX, y), qPrintable(QStringLiteral("a line on down at %1").arg(y)));
}

TREELIST_TEST_MAIN(RepaintTest)
#include "tst_repaint.moc"
