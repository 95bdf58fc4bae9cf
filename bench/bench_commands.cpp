// Times every command through its click handler on the real, shown window, against the floor
// Qt itself sets: the same change made directly on a plain QTreeWidget of the same shape, also
// shown, plus one pre-order pass over that tree and one walk of the record list.
#include "Shape.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

enum class Layout { Flat, Grouped };
const char* nameOf(Layout shape) {
    return shape == Layout::Flat ? "flat" : "grouped";
}
const int groupSize = 10; // children per top-level entry when grouped

// What the view does after a click: lay itself out again and repaint.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A layout the view put off runs from a zero timer on the next pass.
    QCoreApplication::processEvents();
}

// The tree of a case as shape text: about `size` entries, flat or grouped, with an extra
// top-level subtree S of `special` entries just after the middle top-level entry.
QString shapeText(Layout shape, int size, int special) {
    const int tops = std::max(3, shape == Layout::Flat ? size : size / (groupSize + 1));
    QStringList children;
    for (int child = 0; child < groupSize; ++child)
        children << QStringLiteral("c%1").arg(child);
    const QString group = shape == Layout::Flat ? QString() : u'(' + children.join(u',') + u')';
    QStringList parts;
    for (int top = 0; top < tops; ++top) {
        parts << QStringLiteral("t%1").arg(top) + group;
        if (top == tops / 2 && special > 0) {
            QStringList descendants;
            for (int i = 1; i < special; ++i)
                descendants << QStringLiteral("s%1").arg(i);
            parts << "S(" + descendants.join(u',') + u')';
        }
    }
    return parts.join(u',');
}

// Where a case acts: the middle top-level entry, a middle leaf with siblings on both sides,
// and the extra subtree.
struct Targets {
    int middle;  // index among the top-level entries
    int leaf;    // index among its siblings: top level when flat, the middle entry's children
    int subtree; // index among the top-level entries
};

Targets targetsFor(Layout shape, int size) {
    const int tops = std::max(3, shape == Layout::Flat ? size : size / (groupSize + 1));
    return {tops / 2, shape == Layout::Flat ? tops / 2 : groupSize / 2, tops / 2 + 1};
}

// The program's window holding a case's tree.
struct ProgramFixture {
    TestWindow window;
    Layout shape;
    Targets at;

    ProgramFixture(Layout shape, int size, int special)
        : shape(shape), at(targetsFor(shape, size)) {
        window.build(shapeText(shape, size, special));
        const QString violation = invariantViolation(*window->TreeView1);
        if (!violation.isEmpty())
            qFatal("fixture broken: %s", qPrintable(violation));
        settle();
    }

    TTreeNode* top(int index) const {
        TTreeNode* node = window.nodes().GetFirstNode();
        for (; index > 0; --index)
            node = node->getNextSibling();
        return node;
    }
    TTreeNode* middle() const { return top(at.middle); }
    TTreeNode* subtree() const { return top(at.subtree); }
    TTreeNode* leaf() const {
        if (shape == Layout::Flat)
            return top(at.leaf);
        TTreeNode* node = middle()->getFirstChild();
        for (int i = at.leaf; i > 0; --i)
            node = node->getNextSibling();
        return node;
    }

    // Selects and ticks as the user would before a click; not part of a command's time.
    void prepare(TTreeNode* selected, bool subItem) {
        window->TreeView1->SetSelected(selected);
        window.setSubItem(subItem);
        settle();
    }
    void press(TTreeNode* selected, bool subItem, void (TForm1::*handler)(TObject*)) {
        prepare(selected, subItem);
        (*window.operator->().*handler)(nullptr);
    }

    // Puts an entry of `size` entries back after `previous`, as a deletion took it.
    void restoreAfter(TTreeNode* previous, int size) {
        press(previous, false, &TForm1::Button1Click);
        TTreeNode* restored = previous->getNextSibling();
        z* P = Form1->search(restored->AbsoluteIndex());
        for (int i = 1; i < size; ++i) {
            TTreeNode* child = window.nodes().AddChild(restored, u"s");
            z* N = new z(*P);
            N->text1 = String(1, u's');
            N->leveltext = IntToStr(depth(child));
            N->next = P->next;
            P->next = N;
            P = N;
        }
    }
};

// A plain QTreeWidget with the same tree, in a window of the same size, shown.
struct QtFixture {
    QWidget window;
    QTreeWidget* view;
    Layout shape;
    Targets at;

    QtFixture(Layout shape, int size, int special)
        : view(new QTreeWidget(&window)), shape(shape), at(targetsFor(shape, size)) {
        window.resize(397, 209);
        view->setGeometry(8, 35, 381, 142);
        view->setHeaderHidden(true);
        view->setIndentation(19);
        auto add = [](auto& self, const std::vector<::Shape>& forest,
                      QTreeWidgetItem* parent) -> void {
            for (const ::Shape& node : forest) {
                auto* item = new QTreeWidgetItem(parent, QStringList{node.label});
                self(self, node.children, item);
            }
        };
        add(add, ::Shape::parse(shapeText(shape, size, special)), view->invisibleRootItem());
        window.show();
        settle();
    }

    QTreeWidgetItem* root() const { return view->invisibleRootItem(); }
    QTreeWidgetItem* leafParent() const {
        return shape == Layout::Flat ? root() : root()->child(at.middle);
    }
    // Moves the item at `from` among parent's children to `to`, rebuilding it as a move does.
    static void move(QTreeWidgetItem* parent, int from, int to) {
        QTreeWidgetItem* old = parent->child(from);
        auto copy = [](auto& self, QTreeWidgetItem* item) -> QTreeWidgetItem* {
            auto* made = new QTreeWidgetItem(QStringList{item->text(0)});
            for (int i = 0; i < item->childCount(); ++i)
                made->addChild(self(self, item->child(i)));
            return made;
        };
        QTreeWidgetItem* made = copy(copy, old);
        delete old;
        parent->insertChild(to, made);
    }
    static void insertEntry(QTreeWidgetItem* parent, int index, int size) {
        auto* item = new QTreeWidgetItem(QStringList{"s"});
        for (int i = 1; i < size; ++i)
            item->addChild(new QTreeWidgetItem(QStringList{"s"}));
        parent->insertChild(index, item);
    }
};

// One command case: the step through the program and its untimed undo, and the same change
// on plain Qt with its undo.
struct Case {
    const char* name;
    int special;
    // What the user selects and ticks, the click's handler, and the untimed undo.
    std::function<void(ProgramFixture&)> select, program, undoProgram;
    // The same selection on the plain tree, the same change, and its undo.
    std::function<QTreeWidgetItem*(QtFixture&)> selectQt;
    std::function<void(QtFixture&)> qt, undoQt;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    all.push_back({"Add as sibling", 0, [](ProgramFixture& f) { f.prepare(f.leaf(), false); },
                   [](ProgramFixture& f) { f.window->Button1Click(nullptr); },
                   [](ProgramFixture& f) {
                       f.press(f.leaf()->getNextSibling(), false, &TForm1::Button2Click);
                   },
                   [](QtFixture& f) { return f.leafParent()->child(f.at.leaf); },
                   [](QtFixture& f) {
                       f.leafParent()->insertChild(f.at.leaf + 1,
                                                   new QTreeWidgetItem(QStringList{"N"}));
                   },
                   [](QtFixture& f) { delete f.leafParent()->child(f.at.leaf + 1); }});
    all.push_back(
        {"Add as sub-item", 0, [](ProgramFixture& f) { f.prepare(f.middle(), true); },
         [](ProgramFixture& f) { f.window->Button1Click(nullptr); },
         [](ProgramFixture& f) {
             f.press(f.middle()->GetLastChild(), false, &TForm1::Button2Click);
             // Selecting the new child opened its parent; the plain tree's stays closed.
             f.middle()->Handle().setExpanded(false);
         },
         [](QtFixture& f) { return f.root()->child(f.at.middle); },
         [](QtFixture& f) {
             f.root()->child(f.at.middle)->addChild(new QTreeWidgetItem(QStringList{"N"}));
         },
         [](QtFixture& f) {
             QTreeWidgetItem* middle = f.root()->child(f.at.middle);
             delete middle->child(middle->childCount() - 1);
         }});
    all.push_back({"Delete leaf", 0, [](ProgramFixture& f) { f.prepare(f.leaf(), false); },
                   [](ProgramFixture& f) { f.window->Button2Click(nullptr); },
                   [](ProgramFixture& f) {
                       TTreeNode* previous = f.shape == Layout::Flat ? f.top(f.at.leaf - 1)
                                                                     : f.middle()->getFirstChild();
                       for (int i = f.at.leaf - 1; f.shape == Layout::Grouped && i > 0; --i)
                           previous = previous->getNextSibling();
                       f.restoreAfter(previous, 1);
                   },
                   [](QtFixture& f) { return f.leafParent()->child(f.at.leaf); },
                   [](QtFixture& f) { delete f.leafParent()->child(f.at.leaf); },
                   [](QtFixture& f) { QtFixture::insertEntry(f.leafParent(), f.at.leaf, 1); }});
    all.push_back({"Delete 1,000-entry subtree", 1000,
                   [](ProgramFixture& f) { f.prepare(f.subtree(), false); },
                   [](ProgramFixture& f) { f.window->Button2Click(nullptr); },
                   [](ProgramFixture& f) { f.restoreAfter(f.middle(), 1000); },
                   [](QtFixture& f) { return f.root()->child(f.at.subtree); },
                   [](QtFixture& f) { delete f.root()->child(f.at.subtree); },
                   [](QtFixture& f) { QtFixture::insertEntry(f.root(), f.at.subtree, 1000); }});
    for (const bool subtree : {false, true}) {
        for (const bool up : {true, false}) {
            const char* names[2][2] = {{"Down leaf", "Up leaf"},
                                       {"Down 100-entry subtree", "Up 100-entry subtree"}};
            auto node = [subtree](ProgramFixture& f) { return subtree ? f.subtree() : f.leaf(); };
            auto parent = [subtree](QtFixture& f) { return subtree ? f.root() : f.leafParent(); };
            auto index = [subtree](QtFixture& f) { return subtree ? f.at.subtree : f.at.leaf; };
            const int step = up ? -1 : 1;
            all.push_back(
                {names[subtree][up], subtree ? 100 : 0,
                 [node](ProgramFixture& f) { f.prepare(node(f), false); },
                 [up](ProgramFixture& f) {
                     up ? f.window->Button3Click(nullptr) : f.window->Button4Click(nullptr);
                 },
                 [node, up](ProgramFixture& f) {
                     // The moved entry now sits one place away; its old place holds the sibling.
                     TTreeNode* moved = up ? node(f)->getPrevSibling() : node(f)->getNextSibling();
                     f.press(moved, false, up ? &TForm1::Button4Click : &TForm1::Button3Click);
                 },
                 [parent, index](QtFixture& f) { return parent(f)->child(index(f)); },
                 [parent, index, step](QtFixture& f) {
                     QtFixture::move(parent(f), index(f), index(f) + step);
                 },
                 [parent, index, step](QtFixture& f) {
                     QtFixture::move(parent(f), index(f) + step, index(f));
                 }});
        }
    }
    return all;
}

} // namespace

namespace {

struct Key {
    std::string name;
    Layout shape;
    int size;
    auto operator<=>(const Key&) const = default;
};

// Seconds per run of each case, and of the walks, as the benchmarks measure them.
std::map<Key, double> programSeconds, qtSeconds;
std::map<std::pair<Layout, int>, double> walkSeconds;

// Keeps one fixture of each kind alive at a time: building 200,000 entries is the slow part
// of a run, and the program's window is the one window that owns the list.
template <class Fixture> std::unique_ptr<Fixture> fixture;

template <class Fixture> Fixture& fixtureFor(Layout shape, int size, int special) {
    static std::tuple<Layout, int, int> key{};
    if (!fixture<Fixture> || key != std::tuple{shape, size, special}) {
        fixture<Fixture>.reset();
        fixture<Fixture> = std::make_unique<Fixture>(shape, size, special);
        key = {shape, size, special};
    }
    return *fixture<Fixture>;
}

void record(std::map<Key, double>& into, const Case& c, Layout shape, int size,
            benchmark::State& state, double seconds) {
    into[{c.name, shape, size}] = seconds / double(state.iterations());
}

void runProgram(benchmark::State& state, Case c, Layout shape, int size) {
    ProgramFixture& f = fixtureFor<ProgramFixture>(shape, size, c.special);
    double seconds = 0;
    for (auto _ : state) {
        c.select(f);
        QElapsedTimer timer;
        timer.start();
        c.program(f);
        settle();
        seconds += double(timer.nsecsElapsed()) / 1e9;
        c.undoProgram(f);
        settle();
    }
    const QString violation = invariantViolation(*f.window->TreeView1);
    if (!violation.isEmpty())
        state.SkipWithError(qPrintable(violation));
    record(programSeconds, c, shape, size, state, seconds);
    state.SetIterationTime(seconds / double(state.iterations()));
}

void runQt(benchmark::State& state, Case c, Layout shape, int size) {
    QtFixture& f = fixtureFor<QtFixture>(shape, size, c.special);
    double seconds = 0;
    for (auto _ : state) {
        f.view->setCurrentItem(c.selectQt(f));
        f.view->scrollToItem(f.view->currentItem());
        settle();
        QElapsedTimer timer;
        timer.start();
        c.qt(f);
        settle();
        seconds += double(timer.nsecsElapsed()) / 1e9;
        c.undoQt(f);
        settle();
    }
    record(qtSeconds, c, shape, size, state, seconds);
}

void runWalks(benchmark::State& state, Layout shape, int size) {
    QtFixture& f = fixtureFor<QtFixture>(shape, size, 0);
    // The program's window of the same size holds the record list that the floor walks.
    fixtureFor<ProgramFixture>(shape, size, 0);
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        long n = 0;
        for (QTreeWidgetItemIterator it(f.view); *it; ++it)
            ++n;
        for (const z* element = head; element; element = element->next)
            ++n;
        benchmark::DoNotOptimize(n);
        seconds += double(timer.nsecsElapsed()) / 1e9;
    }
    walkSeconds[{shape, size}] = seconds / double(state.iterations());
}

long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

void printTable(const std::vector<int>& sizes) {
    std::printf("\n| command | shape | entries | time | floor | ratio | growth 50k→200k |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    for (const auto& [key, seconds] : programSeconds) {
        const double floor = qtSeconds[key] + walkSeconds[{key.shape, key.size}];
        std::string growth;
        if (key.size == sizes.back() && programSeconds.count({key.name, key.shape, 50000}))
            growth =
                std::to_string(seconds / programSeconds[{key.name, key.shape, 50000}]).substr(0, 4);
        std::printf("| %s | %s | %d | %.3f ms | %.3f ms | %.2f | %s |\n", key.name.c_str(),
                    nameOf(key.shape), key.size, seconds * 1e3, floor * 1e3, seconds / floor,
                    growth.c_str());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    // Memory, first, while the process's peak is still its start-up's: a flat tree of 200,000 short
    // entries, nodes and records together.
    {
        const long before = peakKiB();
        ProgramFixture big(Layout::Flat, 200000, 0);
        const long after = peakKiB();
        std::printf("\npeak memory per entry at 200,000 entries: %.0f bytes\n",
                    double(after - before) * 1024.0 / 200000.0);
    }

    std::vector<int> sizes = {1000, 10000, 50000, 200000};
    if (argc > 1 && std::string(argv[1]) == "--quick")
        sizes = {1000, 10000};
    for (Layout shape : {Layout::Flat, Layout::Grouped}) {
        for (int size : sizes) {
            auto name = [&](const char* prefix, const char* command) {
                char text[128];
                std::snprintf(text, sizeof text, "%s%s/%s/%d", prefix, command, nameOf(shape),
                              size);
                return std::string(text);
            };
            benchmark::RegisterBenchmark(name("", "walks").c_str(), runWalks, shape, size)
                ->MinTime(0.1);
            for (const Case& c : cases()) {
                benchmark::RegisterBenchmark(name("", c.name).c_str(), runProgram, c, shape, size)
                    ->MinTime(0.2);
                benchmark::RegisterBenchmark(name("qt ", c.name).c_str(), runQt, c, shape, size)
                    ->MinTime(0.2);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    printTable(sizes);
    // The windows go before the application object that their widgets need.
    fixture<ProgramFixture>.reset();
    fixture<QtFixture>.reset();

    benchmark::Shutdown();
    return 0;
}
