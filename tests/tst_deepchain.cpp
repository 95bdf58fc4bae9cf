// A chain of entries far deeper than anyone makes by hand: every step a user or the program
// takes on it costs in proportion to its depth at most, and none calls itself once a level. Each
// step is timed on a chain of a million levels (a hundred thousand under the sanitizers) and on
// one a hundred times shorter, in the same run, and must cost about as much a level on both.
#include "DeepChain.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"

#include <QElapsedTimer>

#include <map>
#include <vector>

namespace {

constexpr int deep = deepChain;
constexpr int shallow = deep / 100;
// A level may cost this many times as much on the deep chain as on the shallow one: caches hold
// all of the shallow one and little of the deep one. A step that cost the square of the depth
// would cost a hundred times as much a level.
constexpr double bound = 20;

using Timings = std::map<QString, double>;

} // namespace

class DeepChainTest : public WindowFixture {
    Q_OBJECT

private slots:
    void everyStepCostsInProportionToTheDepth();

private:
    // Builds a chain of levels entries, each the only child of the one before, and takes every
    // step on it; the nanoseconds each took, by name.
    void stepsOn(int levels, Timings& took);
    TestWindow& w() { return *window; }
};

void DeepChainTest::stepsOn(int levels, Timings& took) {
    window.reset();
    window.emplace();
    std::vector<ShapeEntry> entries;
    entries.reserve(std::size_t(levels));
    for (int level = 0; level < levels; ++level)
        entries.push_back({QStringLiteral("n"), level});
    w().build(entries);
    TTreeNode* top = w().nodes().GetFirstNode();
    TTreeNode* bottom = w().nodes().Item(levels - 1);
    TreeControl& tree = w().tree();

    QElapsedTimer timer;
    const auto step = [&](const QString& name, auto act) {
        timer.start();
        act();
        took[name] = double(timer.nsecsElapsed());
    };
    step("add beneath its deepest entry", [&] {
        tree.makeCurrent(bottom, true);
        w().setSubItem(true);
        w()->Button1Click(nullptr);
    });
    step("add after its top", [&] {
        tree.makeCurrent(top, true);
        w().setSubItem(false);
        w()->Button1Click(nullptr);
    });
    step("expand it whole", [&] { top->Expand(true); });
    step("collapse its top", [&] { top->Collapse(false); });
    step("expand its top again", [&] { top->Expand(false); });
    step("scroll to its deepest row", [&] { tree.scrollTo(*bottom); });
    step("select its deepest entry", [&] { w()->TreeView1->SetSelected(bottom); });
    step("paint its deepest rows", [&] { tree.viewport()->repaint(); });
    step("move its deepest entry up", [&] {
        // The entry added beneath the deepest one gets a sibling, and moves above it.
        tree.makeCurrent(bottom->getFirstChild(), true);
        w().setSubItem(false);
        w()->Button1Click(nullptr);
        tree.makeCurrent(bottom->GetLastChild(), true);
        w()->Button3Click(nullptr);
    });
    step("delete it from its top", [&] {
        tree.makeCurrent(top, true);
        w()->Button2Click(nullptr);
    });
    QVERIFY(w().errors.isEmpty());
    QCOMPARE(w().nodes().Count(), 1);

    w().build(entries);
    w().nodes().GetFirstNode()->Expand(true);
    step("close the window", [&] { window.reset(); });
    window.emplace();
}

void DeepChainTest::everyStepCostsInProportionToTheDepth() {
    Timings small;
    stepsOn(shallow, small);
    Timings large;
    stepsOn(deep, large);
    for (const auto& [name, nanoseconds] : large) {
        // A floor of a microsecond for the shallow chain keeps a step too quick to time from
        // setting a bound nothing could meet.
        const double perLevelSmall = std::max(small.at(name), 1000.0) / shallow;
        const double perLevelLarge = nanoseconds / deep;
        QVERIFY2(perLevelLarge <= bound * perLevelSmall,
                 qPrintable(QStringLiteral("%1: %2 ns a level at %3 levels, %4 at %5")
                                .arg(name)
                                .arg(perLevelLarge, 0, 'f', 2)
                                .arg(deep)
                                .arg(perLevelSmall, 0, 'f', 2)
                                .arg(shallow)));
        qInfo("%s: %.2f ns a level at %d levels, %.2f at %d", qPrintable(name), perLevelLarge, deep,
              perLevelSmall, shallow);
    }
}

TREELIST_TEST_MAIN(DeepChainTest)
#include "tst_deepchain.moc"
