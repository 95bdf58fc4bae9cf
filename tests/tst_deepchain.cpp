// A chain of entries far deeper than anyone makes by hand: every step a user or the program
// takes on it costs in proportion to its depth at most, and none calls itself once a level. Each
// step's work, the steps its walks take (WorkCount.h), is counted on chains of ten thousand, a
// hundred thousand and a million levels (a tenth of each under the sanitizers), and must be
// about as much a level on each.
#include "DeepChain.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "vcl/WorkCount.h"
#include "vcl/qt/TreeControl.h"

#include <map>
#include <vector>

namespace {

constexpr int deep = deepChain;
constexpr int shallow = deep / 100;
// A level may take this many times as many steps on a chain as on one a tenth as long: the index
// of the rows takes a logarithm's worth of steps to a row. A step that cost the square of the
// depth would take ten times as many a level.
constexpr double bound = 2;

using Counts = std::map<QString, double>;

} // namespace

class DeepChainTest : public WindowFixture {
    Q_OBJECT

private slots:
    void everyStepCostsInProportionToTheDepth();

private:
    // Builds a chain of levels entries, each the only child of the one before, and takes every
    // step on it; the work each took, by name.
    void stepsOn(int levels, Counts& took);
    static void compare(const Counts& shorter, int shorterLevels, const Counts& longer,
                        int longerLevels);
    TestWindow& w() { return *window; }
};

void DeepChainTest::stepsOn(int levels, Counts& took) {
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

    const auto step = [&](const QString& name, auto act) {
        const std::uint64_t before = WorkCount::steps();
        act();
        took[name] = double(WorkCount::steps() - before);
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
    if (!WorkCount::kept)
        QSKIP("this build keeps no count of the walks' steps (NDEBUG)");
    // Each chain ten times as long as the one before, so that a step that walks the square of
    // the depth fails on the short chains before it could take hours on the long one.
    Counts shorter;
    stepsOn(shallow, shorter);
    for (const int levels : {shallow * 10, deep}) {
        Counts longer;
        stepsOn(levels, longer);
        compare(shorter, levels / 10, longer, levels);
        if (QTest::currentTestFailed())
            return;
        shorter = std::move(longer);
    }
}

void DeepChainTest::compare(const Counts& shorter, int shorterLevels, const Counts& longer,
                            int longerLevels) {
    for (const auto& [name, steps] : longer) {
        // A floor of a hundred steps for the shorter chain keeps a step that walks nothing from
        // setting a bound that a few steps more would miss.
        const double perLevelShorter = std::max(shorter.at(name), 100.0) / shorterLevels;
        const double perLevelLonger = steps / longerLevels;
        QVERIFY2(perLevelLonger <= bound * perLevelShorter,
                 qPrintable(QStringLiteral("%1: %2 steps a level at %3 levels, %4 at %5")
                                .arg(name)
                                .arg(perLevelLonger, 0, 'f', 3)
                                .arg(longerLevels)
                                .arg(perLevelShorter, 0, 'f', 3)
                                .arg(shorterLevels)));
        qInfo("%s: %.3f steps a level at %d levels, %.3f at %d", qPrintable(name), perLevelLonger,
              longerLevels, perLevelShorter, shorterLevels);
    }
}

TREELIST_TEST_MAIN(DeepChainTest)
#include "tst_deepchain.moc"
