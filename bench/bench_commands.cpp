// Times every command as the user meets it, a real click on its button through to the
// repaint, on the real window, against two floors on plain Qt, each in a window of the same
// size whose own button is clicked the same way:
// - bare Qt: the same tree change, made the careful way on a plain QTreeWidget;
// - the design floor: that change plus what the program's design asks of every command (every
//   lookup a linear walk, nothing cached): one pre-order pass over the items and one walk of a
//   plain record list, each only as far as the farthest position the command needs, the list
//   kept in step with the tree.
// Each case on each subject in processes of its own: a case measured after others in the
// same process comes out slower, and what the program leaves in the heap changes what the
// floors measure after it.
#include "Shape.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// flat: every entry at top level; grouped: top-level entries of 200 children each; chain: a
// chain 2,000 levels deep, each level with leaves beside its link.
enum class Layout { Flat, Grouped, Chain };
const int groupSize = 200;
const int chainDepth = 2000;

// Where every case acts: the children of one container (the top level, the middle group, the
// chain's middle link), a leaf in the middle of them with siblings either side, and an extra
// entry S of `special` entries just after that leaf.
struct Place {
    QString container; // label of the container node; empty for the top level
    int leaf;          // the leaf's index among the container's children
};

QString leaves(const QString& prefix, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i);
    return out.join(u',');
}

QString special(int size) {
    return size > 1 ? "S(" + leaves("s", size - 1) + u')' : QStringLiteral("S");
}

// The tree as shape text, with S placed after the middle leaf, and that place.
std::pair<QString, Place> shapeOf(Layout layout, int size, int specialSize) {
    if (layout == Layout::Flat) {
        const int middle = size / 2;
        return {leaves("t", middle + 1) + u',' + special(specialSize) + u',' +
                    leaves("u", size - middle - 1),
                {QString(), middle}};
    }
    if (layout == Layout::Grouped) {
        const int groups = std::max(3, size / (groupSize + 1));
        QStringList parts;
        for (int g = 0; g < groups; ++g) {
            QString children = leaves(QStringLiteral("c%1_").arg(g), groupSize);
            if (g == groups / 2) {
                const QString before = leaves(QStringLiteral("c%1_").arg(g), groupSize / 2 + 1);
                children = before + u',' + special(specialSize) + u',' +
                           leaves(QStringLiteral("d%1_").arg(g), groupSize / 2 - 1);
            }
            parts << QStringLiteral("g%1(").arg(g) + children + u')';
        }
        return {parts.join(u','), {QStringLiteral("g%1").arg(groups / 2), groupSize / 2}};
    }
    const int beside = std::max(2, size / chainDepth - 1);
    QString text;
    for (int level = chainDepth - 1; level >= 0; --level) {
        QString level_ = QStringLiteral("k%1").arg(level);
        if (!text.isEmpty())
            level_ += u'(' + text + u')';
        QString siblings = leaves(QStringLiteral("l%1_").arg(level), beside);
        if (level == chainDepth / 2 + 1)
            siblings = leaves(QStringLiteral("l%1_").arg(level), beside / 2) + u',' +
                       special(specialSize) + u',' +
                       leaves(QStringLiteral("m%1_").arg(level), beside - beside / 2);
        text = level_ + u',' + siblings;
    }
    return {text, {QStringLiteral("k%1").arg(chainDepth / 2), beside / 2}};
}

// The texts of every record, the program's and the design floor's alike: the label, four
// texts too short to need storage of their own, the depth. A record that holds more in one
// list than in the other makes its walk slower for that alone.
QString benchRecord(const QString& label, int depth) {
    return label + "|2|3|4|5|" + QString::number(depth);
}

// What the view does after a click: lay itself out again and repaint.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A layout the view put off runs from a zero timer on the next pass.
    QCoreApplication::processEvents();
}

double clickAndSettle(QPushButton* button) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

// ---- The program -------------------------------------------------------------------------

struct ProgramFixture {
    TestWindow window;
    Place place;

    ProgramFixture(const QString& shape, const Place& where) : place(where) {
        window.build(shape, benchRecord);
        settle();
    }
    TTreeNode* container() const {
        return place.container.isEmpty() ? nullptr : window.node(place.container);
    }
    TTreeNode* child(int index) const {
        TTreeNode* node =
            container() ? container()->getFirstChild() : window.nodes().GetFirstNode();
        for (; index > 0; --index)
            node = node->getNextSibling();
        return node;
    }
    // Selects and ticks as the user would before a click; not part of a command's time.
    void prepare(TTreeNode* selected, bool subItem) {
        window->TreeView1->SetSelected(selected);
        window.setSubItem(subItem);
        settle();
    }
    double press(TButton* button) {
        return clickAndSettle(static_cast<QPushButton*>(button->Widget()));
    }
};

// ---- Plain Qt, and the design floor's record list ----------------------------------------

// One allocation a record, its six texts inside it (each short enough to need no storage of
// its own) and then the link: the plain record the design describes. The program's records
// hold texts one pointer wide, each in a block of its own (String.h), and fill one cache line.
struct Record {
    std::u16string text1, text2, text3, text4, text5, leveltext;
    Record* next = nullptr;
};

struct FloorFixture {
    QWidget window;
    QTreeWidget* view;
    QPushButton* button;
    Place place;
    bool design;
    Record* head = nullptr;
    std::function<void()> command;

    FloorFixture(const QString& shape, const Place& where, bool withDesign)
        : view(new QTreeWidget(&window)), button(new QPushButton("Go", &window)), place(where),
          design(withDesign) {
        window.resize(397, 209);
        view->setGeometry(8, 35, 381, 142);
        view->setHeaderHidden(true);
        view->setIndentation(19);
        view->setUniformRowHeights(true);
        button->setGeometry(8, 183, 75, 21);
        QObject::connect(button, &QPushButton::clicked, [this] { command(); });
        Record** link = &head;
        auto add = [&](auto& self, const std::vector<::Shape>& forest, QTreeWidgetItem* parent,
                       int depth) -> void {
            for (const ::Shape& node : forest) {
                auto* item = new QTreeWidgetItem(parent, QStringList{node.label});
                if (design) {
                    const QStringList texts = benchRecord(node.label, depth).split(u'|');
                    auto text = [&](int i) { return texts[i].toStdU16String(); };
                    *link = new Record{text(0), text(1), text(2), text(3), text(4), text(5)};
                    link = &(*link)->next;
                }
                self(self, node.children, item, depth + 1);
            }
        };
        add(add, ::Shape::parse(shape), view->invisibleRootItem(), 0);
        window.show();
        settle();
    }
    ~FloorFixture() {
        while (head) {
            Record* next = head->next;
            delete head;
            head = next;
        }
    }

    QTreeWidgetItem* container() const {
        if (place.container.isEmpty())
            return view->invisibleRootItem();
        return view->findItems(place.container, Qt::MatchExactly | Qt::MatchRecursive).first();
    }
    static QTreeWidgetItem* lastDescendant(QTreeWidgetItem* item) {
        while (item->childCount() > 0)
            item = item->child(item->childCount() - 1);
        return item;
    }

    // The design's walks: the positions of the items, in one pre-order pass that stops at the
    // farthest, then the records at the positions wanted, in one walk of the list.
    template <std::size_t N>
    std::array<int, N> positionsOf(const std::array<const QTreeWidgetItem*, N>& items) const {
        std::array<int, N> found{};
        std::size_t missing = N;
        int position = 0;
        for (QTreeWidgetItemIterator it(view); *it && missing > 0; ++it, ++position) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i] == *it) {
                    found[i] = position;
                    --missing;
                }
            }
        }
        return found;
    }
    template <std::size_t N>
    std::array<Record*, N> recordsAt(const std::array<int, N>& positions) const {
        std::array<Record*, N> found{};
        Record* record = head;
        int at = 0;
        for (std::size_t i = 0; i < N; ++i) {
            for (; at < positions[i]; ++at)
                record = record->next;
            found[i] = record;
        }
        return found;
    }
};

// Rebuilds the item at `from` among parent's children at `to`, as a move does, the careful
// way: the copy is made whole before it goes into the view once.
QTreeWidgetItem* copyOf(QTreeWidgetItem* item) {
    auto* made = new QTreeWidgetItem(QStringList{item->text(0)});
    QList<QTreeWidgetItem*> children;
    for (int i = 0; i < item->childCount(); ++i)
        children << copyOf(item->child(i));
    made->addChildren(children);
    return made;
}

// ---- The cases --------------------------------------------------------------------------

enum class Kind { AddSibling, AddSubItem, Delete, Up, Down };

struct Case {
    const char* name;
    Kind kind;
    bool subtree; // acts on S instead of the leaf
};

const int subtreeSize = 100;
const int deletedSubtreeSize = 1000;

const Case cases[] = {
    {"Add as sibling", Kind::AddSibling, false},
    {"Add as sub-item", Kind::AddSubItem, false},
    {"Delete leaf", Kind::Delete, false},
    {"Delete 1,000-entry subtree", Kind::Delete, true},
    {"Up leaf", Kind::Up, false},
    {"Up 100-entry subtree", Kind::Up, true},
    {"Down leaf", Kind::Down, false},
    {"Down 100-entry subtree", Kind::Down, true},
};

int specialSizeOf(const Case& c) {
    if (!c.subtree)
        return 1;
    return c.kind == Kind::Delete ? deletedSubtreeSize : subtreeSize;
}

// The index among the container's children that the case acts on: the leaf, or S after it.
int targetIndex(const Case& c, const Place& place) {
    return c.subtree ? place.leaf + 1 : place.leaf;
}

// The program: one timed click, then its untimed undo through the program itself.
double runProgram(ProgramFixture& f, const Case& c) {
    const int at = targetIndex(c, f.place);
    TForm1& form = *f.window.operator->();
    switch (c.kind) {
    case Kind::AddSibling: {
        f.prepare(f.child(at), false);
        const double ms = f.press(form.Button1);
        f.prepare(f.child(at + 1), false);
        f.press(form.Button2);
        return ms;
    }
    case Kind::AddSubItem: {
        TTreeNode* target = f.child(at);
        f.prepare(target, true);
        const double ms = f.press(form.Button1);
        f.prepare(target->GetLastChild(), false);
        f.press(form.Button2);
        target->Collapse(false);
        return ms;
    }
    case Kind::Delete: {
        TTreeNode* target = f.child(at);
        int children = 0;
        for (TTreeNode* child = target->getFirstChild(); child; child = child->getNextSibling())
            ++children;
        f.prepare(target, false);
        const double ms = f.press(form.Button2);
        // Put it back: an Add after the previous sibling, then its children made straight
        // through the layer and the list.
        f.prepare(f.child(at - 1), false);
        f.press(form.Button1);
        TTreeNode* restored = f.child(at);
        z* P = form.search(restored->AbsoluteIndex());
        for (int i = 0; i < children; ++i) {
            TTreeNode* child = f.window.nodes().AddChild(restored, u"s");
            z* N = new z(*P);
            N->text1 = u"s";
            N->leveltext = IntToStr(depth(child));
            N->next = P->next;
            P->next = N;
            P = N;
        }
        settle();
        return ms;
    }
    case Kind::Up:
    case Kind::Down: {
        const bool up = c.kind == Kind::Up;
        f.prepare(f.child(at), false);
        const double ms = f.press(up ? form.Button3 : form.Button4);
        // The moved entry now sits one place away; moving it back restores the tree.
        f.prepare(f.child(up ? at - 1 : at + 1), false);
        f.press(up ? form.Button4 : form.Button3);
        return ms;
    }
    }
    return 0;
}

// A floor: one timed click whose handler makes the change, with the design's walks when the
// fixture has its list, then the untimed undo.
double runFloor(FloorFixture& f, const Case& c) {
    const int at = targetIndex(c, f.place);
    QTreeWidgetItem* parent = f.container();
    QTreeWidgetItem* target = parent->child(at);
    f.view->setCurrentItem(target);
    settle();
    std::function<void()> undo;
    switch (c.kind) {
    case Kind::AddSibling:
        f.command = [&] {
            if (f.design) {
                // The record that ends S's subtree sits just before the next sibling's.
                const int next = f.positionsOf<1>({parent->child(at + 1)})[0];
                Record* P = f.recordsAt<1>({next - 1})[0];
                P->next = new Record{u"N", u"2", u"3", u"4", u"5", u"0", P->next};
            }
            parent->insertChild(at + 1, new QTreeWidgetItem(QStringList{"N"}));
        };
        undo = [&] {
            delete parent->child(at + 1);
            if (f.design) {
                const int position = f.positionsOf<1>({target})[0];
                Record* P = f.recordsAt<1>({position})[0];
                Record* N = P->next;
                P->next = N->next;
                delete N;
            }
        };
        break;
    case Kind::AddSubItem:
        f.command = [&] {
            if (f.design) {
                Record* P = f.recordsAt<1>(
                    {f.positionsOf<1>({FloorFixture::lastDescendant(target)})[0]})[0];
                P->next = new Record{u"N", u"2", u"3", u"4", u"5", u"1", P->next};
            }
            target->addChild(new QTreeWidgetItem(QStringList{"N"}));
        };
        undo = [&] {
            QTreeWidgetItem* added = target->child(target->childCount() - 1);
            if (f.design) {
                Record* P = f.recordsAt<1>({f.positionsOf<1>({added})[0] - 1})[0];
                Record* N = P->next;
                P->next = N->next;
                delete N;
            }
            delete added;
        };
        break;
    case Kind::Delete: {
        const int size = 1 + target->childCount();
        f.command = [&, size] {
            if (f.design) {
                const int position = f.positionsOf<1>({target})[0];
                const std::array<Record*, 2> run =
                    f.recordsAt<2>({position - 1, position + size - 1});
                Record* after = run[1]->next;
                for (Record* r = run[0]->next; r != after;) {
                    Record* next = r->next;
                    delete r;
                    r = next;
                }
                run[0]->next = after;
            }
            delete target;
        };
        undo = [&, size] {
            auto* item = new QTreeWidgetItem(QStringList{"S"});
            for (int i = 1; i < size; ++i)
                item->addChild(new QTreeWidgetItem(QStringList{"s"}));
            parent->insertChild(at, item);
            if (f.design) {
                Record* P = f.recordsAt<1>({f.positionsOf<1>({item})[0] - 1})[0];
                for (int i = 0; i < size; ++i)
                    P = P->next = new Record{u"s", u"2", u"3", u"4", u"5", u"1", P->next};
            }
        };
        break;
    }
    case Kind::Up:
    case Kind::Down: {
        // Moving the entry at `from` to the place of its sibling at `from + step`.
        auto move = [&f, parent](int from, int step) {
            QTreeWidgetItem* S = parent->child(from);
            if (f.design) {
                QTreeWidgetItem* first = step < 0 ? parent->child(from - 1) : S;
                QTreeWidgetItem* second = step < 0 ? S : parent->child(from + 1);
                const std::array<int, 3> p =
                    f.positionsOf<3>({first, FloorFixture::lastDescendant(first),
                                      FloorFixture::lastDescendant(second)});
                const std::array<Record*, 4> r = f.recordsAt<4>({p[0] - 1, p[0], p[1], p[2]});
                // first's run and second's run swap places.
                Record* afterSecond = r[3]->next;
                r[0]->next = r[2]->next;
                r[3]->next = r[1];
                r[2]->next = afterSecond;
            }
            QTreeWidgetItem* made = copyOf(S);
            delete S;
            parent->insertChild(from + step, made);
        };
        const int step = c.kind == Kind::Up ? -1 : 1;
        f.command = [move, at, step] { move(at, step); };
        undo = [move, at, step] { move(at + step, -step); };
        break;
    }
    }
    const double ms = clickAndSettle(f.button);
    undo();
    settle();
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

enum class Subject { Program, Design, Bare };
const char* const subjectNames[] = {"program", "design", "bare"};

// Times one case on one subject, in this process, and returns the median of its runs.
double measure(Layout layout, int size, int runs, const Case& c, Subject subject) {
    const auto [shape, place] = shapeOf(layout, size, specialSizeOf(c));
    std::vector<double> times;
    if (subject == Subject::Program) {
        ProgramFixture fixture(shape, place);
        runProgram(fixture, c); // warms the caches
        for (int i = 0; i < runs; ++i)
            times.push_back(runProgram(fixture, c));
        const QString violation = invariantViolation(*fixture.window->TreeView1);
        if (!violation.isEmpty())
            qFatal("%s left the list broken: %s", c.name, qPrintable(violation));
    } else {
        FloorFixture fixture(shape, place, subject == Subject::Design);
        runFloor(fixture, c);
        for (int i = 0; i < runs; ++i)
            times.push_back(runFloor(fixture, c));
    }
    return median(times);
}

// Each subject runs a case in this many processes, in turn with the other subjects, and the
// lowest of their medians counts: on a shared machine a process can land on a processor that
// runs it up to twice as slow from start to end.
const int processesPerSubject = 5;

// Runs this program again for one case, subject and size, so that each starts from a fresh
// process: what one measurement leaves in the heap changes the next one's figures.
double measureApart(const char* layoutName, int size, const char* runs, std::size_t caseIndex,
                    Subject subject) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {layoutName, QString::number(size), runs, subjectNames[int(subject)],
                 QString::number(caseIndex)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        qFatal("measuring %s on %s failed", cases[caseIndex].name, subjectNames[int(subject)]);
    return child.readAllStandardOutput().trimmed().toDouble();
}

std::vector<int> sizesIn(const std::string& list) {
    std::vector<int> sizes;
    for (const QString& size : QString::fromStdString(list).split(u','))
        sizes.push_back(size.toInt());
    return sizes;
}

} // namespace

// Arguments: flat|grouped|chain, the numbers of entries (comma-separated), the runs of each
// case, and optionally the one case to run, by name. Prints one line per case and size: name,
// shape, entries, and the ms of the program, the design floor and bare Qt, each the lowest
// median of its processes. The sizes of a case take turns with each other, as the subjects
// do, so that the growth from one size to the next compares figures from the same minutes:
// this machine's speed changes from one quarter of an hour to the next.
// Given one size, a subject (program, design or bare) and a case's index instead, it measures
// that alone in this process and prints the median.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: bench_commands flat|grouped|chain ENTRIES[,ENTRIES...] RUNS [CASE]\n");
        return 2;
    }
    const std::string layoutName = argv[1];
    const Layout layout = layoutName == "flat"      ? Layout::Flat
                          : layoutName == "grouped" ? Layout::Grouped
                                                    : Layout::Chain;
    const std::vector<int> sizes = sizesIn(argv[2]);
    const int runs = std::stoi(argv[3]);

    if (argc > 5) {
        const auto name =
            std::find(std::begin(subjectNames), std::end(subjectNames), std::string(argv[4]));
        const std::size_t caseIndex = std::stoul(argv[5]);
        if (name == std::end(subjectNames) || caseIndex >= std::size(cases) || sizes.size() != 1) {
            std::fprintf(stderr, "bench_commands: no subject %s or case %s, or not one size\n",
                         argv[4], argv[5]);
            return 2;
        }
        const auto subject = Subject(name - std::begin(subjectNames));
        std::printf("%.3f\n", measure(layout, sizes[0], runs, cases[caseIndex], subject));
        return 0;
    }
    const std::string only = argc > 4 ? argv[4] : "";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!only.empty() && only != cases[i].name)
            continue;
        using Lowest = std::array<double, std::size(subjectNames)>;
        std::vector<Lowest> lowest(sizes.size());
        for (Lowest& bySubject : lowest)
            bySubject.fill(std::numeric_limits<double>::infinity());
        for (int round = 0; round < processesPerSubject; ++round) {
            for (std::size_t at = 0; at < sizes.size(); ++at) {
                for (std::size_t subject = 0; subject < lowest[at].size(); ++subject)
                    lowest[at][subject] =
                        std::min(lowest[at][subject],
                                 measureApart(argv[1], sizes[at], argv[3], i, Subject(subject)));
            }
        }
        for (std::size_t at = 0; at < sizes.size(); ++at)
            std::printf("%s\t%s\t%d\t%.3f\t%.3f\t%.3f\n", cases[i].name, layoutName.c_str(),
                        sizes[at], lowest[at][0], lowest[at][1], lowest[at][2]);
        std::fflush(stdout);
    }
    return 0;
}
