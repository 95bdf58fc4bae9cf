// The window's look, read off its pixels, at the scale Qt runs it at (ctest runs this at every
// scale Qt offers, QT_SCALE_FACTOR 1 to 3): every boundary a user must see stands out from what
// lies beside it by 3:1 under the default scheme, a dark one and a dark one whose grey is lost
// in it, opened under it or changed to while open; the tree's lines are one device pixel wide,
// dotted one on, one off; its boxes square with edges of one weight; nothing above the first
// node; scroll bars 17 pixels at 96 dpi; the keyboard's focus a dotted rectangle.
#include "Palettes.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>

#include <cmath>

namespace {

// The pixels of an image lying in a logical rectangle's outermost ring of device pixels, corners
// left out.
QList<QPoint> ringOf(const QRect& logical, double ratio) {
    const int left = int(std::lround(logical.left() * ratio));
    const int top = int(std::lround(logical.top() * ratio));
    const int right = int(std::lround((logical.left() + logical.width()) * ratio)) - 1;
    const int bottom = int(std::lround((logical.top() + logical.height()) * ratio)) - 1;
    QList<QPoint> ring;
    for (int x = left + 1; x < right; ++x)
        ring << QPoint(x, top) << QPoint(x, bottom);
    for (int y = top + 1; y < bottom; ++y)
        ring << QPoint(left, y) << QPoint(right, y);
    return ring;
}

// The lowest contrast of any of those pixels with a colour.
double lowestContrast(const QImage& image, const QList<QPoint>& pixels, const QColor& beside) {
    double lowest = 21;
    for (const QPoint& p : pixels)
        lowest = std::min(lowest, contrastRatio(image.pixelColor(p), beside));
    return lowest;
}

// The pixels of a logical rectangle that stand out from a colour by 3:1.
int standingOut(const QImage& image, const QRect& logical, double ratio, const QColor& beside) {
    const QRect device(
        int(std::lround(logical.left() * ratio)), int(std::lround(logical.top() * ratio)),
        int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            count += contrastRatio(image.pixelColor(x, y), beside) >= 3.0 ? 1 : 0;
    }
    return count;
}

} // namespace

class LookTest : public WindowFixture {
    Q_OBJECT

private slots:
    void boundariesStandOut_data();
    void boundariesStandOut();
    void keyboardFocusIsADottedRectangleThatStandsOut_data();
    void keyboardFocusIsADottedRectangleThatStandsOut();
    void treeLinesAreDottedOneDevicePixelWide_data();
    void treeLinesAreDottedOneDevicePixelWide();
    void boxesAreSquareWithEdgesOfOneWeight_data();
    void boxesAreSquareWithEdgesOfOneWeight();
    void nothingIsDrawnAboveTheFirstNode();
    void scrollBarsAre17PixelsWithArrowButtons();

private:
    QWidget* control(const QString& name) const {
        return (*window)->Widget()->findChild<QWidget*>(name);
    }
    TreeControl& tree() const { return window->tree(); }
    double ratio() const { return (*window)->Widget()->devicePixelRatioF(); }
    // Opens the window under a scheme, or changes to it while the window is open.
    std::unique_ptr<ScopedPalette> scheme(const QString& name, bool whileOpen) {
        if (!whileOpen)
            window.reset();
        auto palette = std::make_unique<ScopedPalette>(paletteNamed(name));
        if (!whileOpen)
            window.emplace();
        QCoreApplication::processEvents();
        return palette;
    }
    // A tree with lines and boxes of every kind, every node open, and a scroll bar.
    void buildTree() {
        window->build(
            "A(B,C(D,E(F)),G),H(I),J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z,a very long label that runs "
            "past the edge of the view");
        for (TTreeNode* n = window->nodes().GetFirstNode(); n; n = n->GetNext())
            n->Expand(false);
        // The control fits its scroll bars to its rows once a pass of the event loop.
        QVERIFY(QTest::qWaitFor([&] { return tree().verticalScrollBar()->isVisible(); }));
    }
    QImage viewport() const { return tree().viewport()->grab().toImage(); }
};

// clang-format off
void LookTest::boundariesStandOut_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<QString>("boundary");

    for (const char* scheme : {"default", "dark", "dark, lost grey"}) {
        for (const bool whileOpen : {false, true}) {
            for (const char* boundary : {"button outline against the window", "button outline against its face",
                                         "scroll bar thumb against the track", "scroll bar arrow against its button",
                                         "tick against its box", "tree box against the tree"})
                QTest::addRow("%s, %s%s", boundary, scheme, whileOpen ? ", changed to while open" : "")
                    << scheme << whileOpen << boundary;
        }
    }
}
// clang-format on

void LookTest::boundariesStandOut() {
    QFETCH(QString, scheme);
    QFETCH(bool, whileOpen);
    QFETCH(QString, boundary);

    const auto palette = this->scheme(scheme, whileOpen);
    buildTree();
    const QPalette& colours = (*window)->Widget()->palette();
    const double r = ratio();
    if (boundary.startsWith(u"button outline")) {
        QWidget* button = control("Button1");
        const QImage image = (*window)->Widget()->grab(button->geometry()).toImage();
        const QList<QPoint> ring = ringOf(QRect(QPoint(), button->size()), r);
        const QColor beside = boundary.endsWith(u"window")
                                  ? colours.color(QPalette::Window)
                                  : image.pixelColor(int(3 * r), image.height() / 2);
        QVERIFY(lowestContrast(image, ring, beside) >= 3.0);
        return;
    }
    if (boundary.startsWith(u"scroll bar")) {
        QScrollBar* bar = tree().verticalScrollBar();
        QVERIFY(bar->isVisible());
        bar->setValue(bar->maximum() / 2);
        QCoreApplication::processEvents();
        const QImage image = bar->grab().toImage();
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const auto rect = [&](QStyle::SubControl part) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
        };
        const QRect thumb = rect(QStyle::SC_ScrollBarSlider);
        const QRect arrowButton = rect(QStyle::SC_ScrollBarAddLine);
        if (boundary.endsWith(u"track")) {
            const QRect track = rect(QStyle::SC_ScrollBarAddPage);
            const QColor trackColour =
                image.pixelColor(int(track.center().x() * r), int(track.center().y() * r));
            QVERIFY(lowestContrast(image, ringOf(thumb, r), trackColour) >= 3.0);
        } else {
            const QColor face = image.pixelColor(int((arrowButton.left() + 3) * r),
                                                 int((arrowButton.top() + 3) * r));
            // The arrow's core: a few pixels at least, more at larger scales.
            QVERIFY(standingOut(image, arrowButton.adjusted(2, 2, -2, -2), r, face) >= 6 * r * r);
        }
        return;
    }
    if (boundary.startsWith(u"tick")) {
        auto* box = qobject_cast<QCheckBox*>(control("CheckBox1"));
        box->setChecked(true);
        QCoreApplication::processEvents();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage image = box->grab().toImage();
        const QColor inside = colours.color(QPalette::Base);
        QVERIFY(standingOut(image, indicator.adjusted(2, 2, -2, -2), r, inside) >= 10 * r * r);
        return;
    }
    // The first node's box: its four edges, corners left out.
    const QImage image = viewport();
    const QRect cell = tree().rowRect(*window->node("A"));
    const int size = (int(9 * r) - 1) | 1;
    const int middleX = (int(std::lround((cell.left() - TreeControl::indentation) * r)) +
                         int(std::lround(cell.left() * r))) /
                        2;
    const int middleY = int(std::lround(cell.top() * r)) + int(std::lround(cell.height() * r)) / 2;
    QList<QPoint> edges;
    for (int d = -size / 2 + 1; d < size / 2; ++d) {
        edges << QPoint(middleX + d, middleY - size / 2) << QPoint(middleX + d, middleY + size / 2)
              << QPoint(middleX - size / 2, middleY + d) << QPoint(middleX + size / 2, middleY + d);
    }
    QVERIFY(lowestContrast(image, edges, colours.color(QPalette::Base)) >= 3.0);
}

// clang-format off
void LookTest::keyboardFocusIsADottedRectangleThatStandsOut_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("control");

    for (const char* scheme : {"default", "dark", "dark, lost grey"}) {
        for (const char* control : {"Button1", "Button2", "CheckBox1"})
            QTest::addRow("%s, %s", control, scheme) << scheme << control;
    }
}
// clang-format on

// Focused by the keyboard, a button shows a dotted rectangle inside its outline and the check box
// one round its caption: every pixel that differs from the control unfocused stands out from what
// it was by 3:1, and along the rectangle's top every other pixel differs.
void LookTest::keyboardFocusIsADottedRectangleThatStandsOut() {
    QFETCH(QString, scheme);
    QFETCH(QString, control);

    const auto palette = this->scheme(scheme, false);
    QWidget* shown = this->control(control);
    const QImage unfocused = shown->grab().toImage();
    // Tab, pressed until the focus reaches the control.
    for (int presses = 0; presses < 20 && !shown->hasFocus(); ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(shown->hasFocus());
    const QImage focused = shown->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());

    int changed = 0;
    int topRow = -1;
    for (int y = 0; y < focused.height() && topRow < 0; ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                topRow = y;
                break;
            }
        }
    }
    QVERIFY2(topRow >= 0, "the focus shows nowhere");
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            ++changed;
            QVERIFY2(contrastRatio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Dotted: along the top row of the mark, changed and unchanged pixels take turns.
    int first = 0;
    while (focused.pixel(first, topRow) == unfocused.pixel(first, topRow))
        ++first;
    int last = focused.width() - 1;
    while (focused.pixel(last, topRow) == unfocused.pixel(last, topRow))
        --last;
    QVERIFY(last - first >= 8);
    for (int x = first; x <= last; ++x) {
        const bool on = focused.pixel(x, topRow) != unfocused.pixel(x, topRow);
        QVERIFY2(on == ((x - first) % 2 == 0), qPrintable(QStringLiteral("pixel %1").arg(x)));
    }
    QVERIFY(changed > 0);
}

// clang-format off
void LookTest::treeLinesAreDottedOneDevicePixelWide_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("a top-level line, down from A to H") << "A" << true;
    QTest::newRow("a child's line, down from C past its children to G") << "C" << true;
    QTest::newRow("a leaf's line, across to its label") << "B" << false;
    QTest::newRow("an open node's line, across from its box") << "C" << false;
}
// clang-format on

// Along the line every other device pixel is drawn, and beside it none is.
void LookTest::treeLinesAreDottedOneDevicePixelWide() {
    QFETCH(QString, from);
    QFETCH(bool, vertical);

    buildTree();
    const QImage image = viewport();
    const double r = ratio();
    const QColor base = tree().palette().color(QPalette::Base);
    const QRect cell = tree().rowRect(*window->node(from));
    const int columnLeft = int(std::lround((cell.left() - TreeControl::indentation) * r));
    const int columnRight = int(std::lround(cell.left() * r)) - 1;
    const int middleX = (columnLeft + columnRight + 1) / 2;
    const int rowTop = int(std::lround(cell.top() * r));
    const int middleY = (rowTop + int(std::lround((cell.top() + cell.height()) * r))) / 2;
    QList<QPoint> along;
    QList<QPoint> beside;
    if (vertical) {
        // Down through the next two rows, clear of any box.
        const int top = rowTop + int(std::lround(cell.height() * r));
        for (int y = top; y < top + int(std::lround(2 * cell.height() * r)); ++y) {
            along << QPoint(middleX, y);
            beside << QPoint(middleX - 1, y) << QPoint(middleX + 1, y);
        }
    } else {
        // From past where a box would end to the column's end.
        for (int x = middleX + ((int(9 * r) - 1) | 1) / 2 + 1; x <= columnRight; ++x) {
            along << QPoint(x, middleY);
            beside << QPoint(x, middleY - 1) << QPoint(x, middleY + 1);
        }
    }
    for (const QPoint& p : beside)
        QVERIFY2(image.pixelColor(p) == base,
                 qPrintable(QStringLiteral("beside at %1,%2").arg(p.x()).arg(p.y())));
    QString pattern;
    for (const QPoint& p : along)
        pattern += image.pixelColor(p) == base ? u'.' : u'#';
    QVERIFY2(pattern.size() >= 4, qPrintable(pattern));
    for (qsizetype i = 1; i < pattern.size(); ++i)
        QVERIFY2(pattern[i] != pattern[i - 1], qPrintable(pattern));
}

// clang-format off
void LookTest::boxesAreSquareWithEdgesOfOneWeight_data() {
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("open");

    QTest::newRow("an open top-level node") << "A" << true;
    QTest::newRow("a closed top-level node") << "H" << false;
    QTest::newRow("an open child") << "C" << true;
}
// clang-format on

// The box: its outline one device pixel wide all round with all four corners, the inside clear
// but for the sign, a line across its middle and, closed, one down it, each one pixel wide and
// centred.
void LookTest::boxesAreSquareWithEdgesOfOneWeight() {
    QFETCH(QString, node);
    QFETCH(bool, open);

    buildTree();
    if (!open)
        window->node(node)->Collapse(false);
    QCoreApplication::processEvents();
    const QImage image = viewport();
    const double r = ratio();
    const QColor base = tree().palette().color(QPalette::Base);
    const QRect cell = tree().rowRect(*window->node(node));
    const int columnLeft = int(std::lround((cell.left() - TreeControl::indentation) * r));
    const int columnRight = int(std::lround(cell.left() * r)) - 1;
    const int middleX = (columnLeft + columnRight + 1) / 2;
    const int rowTop = int(std::lround(cell.top() * r));
    const int middleY = (rowTop + int(std::lround((cell.top() + cell.height()) * r))) / 2;
    const int half = ((int(9 * r) - 1) | 1) / 2;
    const QColor edge = image.pixelColor(middleX - half, middleY - half);
    QVERIFY(edge != base);
    for (int dy = -half - 1; dy <= half + 1; ++dy) {
        for (int dx = -half - 1; dx <= half + 1; ++dx) {
            const QPoint p(middleX + dx, middleY + dy);
            const bool onEdge = std::max(std::abs(dx), std::abs(dy)) == half;
            const bool outside = std::max(std::abs(dx), std::abs(dy)) > half;
            const QColor colour = image.pixelColor(p);
            if (onEdge) {
                QVERIFY2(colour == edge,
                         qPrintable(QStringLiteral("edge at %1,%2").arg(dx).arg(dy)));
            } else if (!outside) {
                const bool sign = dy == 0 || (!open && dx == 0);
                const bool clearMargin =
                    std::abs(dx) > half - std::max(2, int(std::lround(2 * r))) ||
                    std::abs(dy) > half - std::max(2, int(std::lround(2 * r)));
                if (!sign || clearMargin)
                    QVERIFY2(colour == base,
                             qPrintable(QStringLiteral("inside at %1,%2").arg(dx).arg(dy)));
                else
                    QVERIFY2(colour != base,
                             qPrintable(QStringLiteral("sign at %1,%2").arg(dx).arg(dy)));
            }
        }
    }
}

void LookTest::nothingIsDrawnAboveTheFirstNode() {
    buildTree();
    const QImage image = viewport();
    const double r = ratio();
    const QColor base = tree().palette().color(QPalette::Base);
    const QRect cell = tree().rowRect(*window->node("A"));
    QCOMPARE(cell.top(), 0);
    const int half = ((int(9 * r) - 1) | 1) / 2;
    const int middleY = int(std::lround(cell.height() * r)) / 2;
    for (int y = 0; y < middleY - half; ++y) {
        for (int x = 0; x < int(std::lround(cell.left() * r)); ++x)
            QVERIFY2(image.pixelColor(x, y) == base,
                     qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
    }
}

// 17 pixels at 96 dpi, scaling with the screen, with an arrow button at each end.
void LookTest::scrollBarsAre17PixelsWithArrowButtons() {
    buildTree();
    QScrollBar* bar = tree().verticalScrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->width(), 17);
    QCOMPARE(bar->grab().toImage().width(), int(std::lround(17 * ratio())));
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    for (const QStyle::SubControl end :
         {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect button = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, end, bar);
        QCOMPARE(button.size(), QSize(17, 17));
    }
}

TREELIST_TEST_MAIN(LookTest)
#include "tst_look.moc"
