// Every control's border as a real X server shows it, at the scale the test runs at (ctest runs
// it at every scale from 1 to 3 in steps of a quarter): all four edges of each edit box, button,
// the check box's box and the tree stand out from the window by 3:1 along their whole length,
// under the default scheme, a dark one and a dark one whose grey is lost in it; the edit boxes'
// and the tree's border is one crisp line, their base right inside it. Read off the screen, not
// off a widget's own grab: what the window system clips shows only there.
#include "Palettes.h"
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QScreen>
#include <QStyleOption>

#include <cmath>

namespace {

// A logical rectangle of the window in device pixels, each edge where the screen puts it.
struct DeviceRect {
    int left, top, right, bottom;
};
DeviceRect deviceRect(const QRect& logical, double ratio) {
    return {int(std::lround(logical.left() * ratio)), int(std::lround(logical.top() * ratio)),
            int(std::lround((logical.left() + logical.width()) * ratio)) - 1,
            int(std::lround((logical.top() + logical.height()) * ratio)) - 1};
}

} // namespace

class BordersTest : public WindowFixture {
    Q_OBJECT

private slots:
    void everyBorderStandsOutWhole_data();
    void everyBorderStandsOutWhole();

private:
    // The window as the screen shows it, once two grabs in a row agree.
    QImage onScreen() const {
        QWidget* form = (*window)->Widget();
        QImage last;
        QImage now;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                last = std::exchange(now, form->screen()->grabWindow(form->winId()).toImage());
                return !now.isNull() && now == last;
            },
            waitLimit));
        return now;
    }
};

// clang-format off
void BordersTest::everyBorderStandsOutWhole_data() {
    QTest::addColumn<QString>("scheme");
    for (const char* scheme : {"default", "dark", "dark, lost grey"})
        QTest::newRow(scheme) << scheme;
}
// clang-format on

void BordersTest::everyBorderStandsOutWhole() {
    QFETCH(QString, scheme);
    window.reset();
    const ScopedPalette palette(paletteNamed(scheme));
    window.emplace();
    QWidget* form = (*window)->Widget();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QImage image = onScreen();
    const double ratio = form->devicePixelRatioF();
    const QColor windowColour = form->palette().color(QPalette::Window);

    QStringList controls = {"Edit1",   "Edit2",   "Edit3",   "Edit4",   "Edit5",
                            "Button1", "Button2", "Button3", "Button4", "TreeView1"};
    double lowest = 21;
    const auto check = [&](const QString& name, const QRect& logical, bool crisp) {
        const DeviceRect r = deviceRect(logical, ratio);
        struct Edge {
            const char* name;
            QPoint from, step, inward;
            int length;
        } const edges[] = {
            {"top", {r.left + 1, r.top}, {1, 0}, {0, 1}, r.right - r.left - 1},
            {"bottom", {r.left + 1, r.bottom}, {1, 0}, {0, -1}, r.right - r.left - 1},
            {"left", {r.left, r.top + 1}, {0, 1}, {1, 0}, r.bottom - r.top - 1},
            {"right", {r.right, r.top + 1}, {0, 1}, {-1, 0}, r.bottom - r.top - 1},
        };
        for (const Edge& edge : edges) {
            for (int i = 0; i < edge.length; ++i) {
                const QPoint at = edge.from + i * edge.step;
                const double contrast = contrastRatio(image.pixelColor(at), windowColour);
                lowest = std::min(lowest, contrast);
                QVERIFY2(contrast >= 3.0,
                         qPrintable(QStringLiteral("%1's %2 edge at %3,%4: %5:1 against the window")
                                        .arg(name, edge.name)
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(contrast, 0, 'f', 2)));
                // One line: right inside it, away from the corners, the control's base.
                if (crisp && i > 2 && i < edge.length - 3) {
                    const QColor inside = image.pixelColor(at + edge.inward);
                    QVERIFY2(
                        contrastRatio(inside, form->palette().color(QPalette::Base)) < 1.1,
                        qPrintable(QStringLiteral("%1's %2 edge is more than one line at %3,%4")
                                       .arg(name, edge.name)
                                       .arg(at.x())
                                       .arg(at.y())));
                }
            }
        }
    };
    for (const QString& name : controls) {
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        const bool crisp = !name.startsWith(u"Button");
        check(name, QRect(control->mapTo(form, QPoint()), control->size()), crisp);
        if (QTest::currentTestFailed())
            return;
    }
    auto* box = form->findChild<QCheckBox*>("CheckBox1");
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    check("CheckBox1's box", indicator.translated(box->mapTo(form, QPoint())), false);
    qInfo("the lowest contrast of any border: %.2f:1 at a scale of %.2f", lowest, ratio);
}

TREELIST_TEST_MAIN(BordersTest)
#include "tst_borders.moc"
