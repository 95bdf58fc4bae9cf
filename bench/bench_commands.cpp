// Times every command as the user meets it, a real click on its button through to the
// repaint, on the real window, against two floors on plain Qt, each in a window of the same
// size whose own button is clicked the same way:
// - bare Qt: the same tree change, made the careful way on a plain QTreeWidget;
// - the design floor: that change plus what the program's design asks of every command (every
//   lookup a linear walk, nothing cached): each position a pre-order walk of a plain tree of
//   the floor's own from its first node, each record a walk of a plain record list from its
//   head, one walk for each lookup, in the order the program's commands make them; its tree
//   and list kept in step with the view.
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

// ---- Plain Qt, and the design floor's own tree and record list ---------------------------

// One allocation a record, its six texts inside it (each short enough to need no storage of
// its own) and then the link: the plain record the design describes.
struct Record {
    std::u16string text1, text2, text3, text4, text5, leveltext;
    Record* next = nullptr;
};

// The design floor's tree, beside the view's items and in their shape: one allocation a node,
// made in the order the entries were made. Its walks read parent, first child and next
// sibling alone; last child and previous sibling are there for the changes.
struct PlainNode {
    PlainNode* parent = nullptr;
    PlainNode* firstChild = nullptr;
    PlainNode* lastChild = nullptr;
    PlainNode* prev = nullptr;
    PlainNode* next = nullptr;
};

class PlainTree {
public:
    PlainTree() = default;
    PlainTree(const PlainTree&) = delete;
    PlainTree& operator=(const PlainTree&) = delete;
    ~PlainTree() {
        while (top_.firstChild)
            remove(top_.firstChild);
    }

    // A new node under parent (the top level for none), just before `before`, last for none.
    PlainNode* insert(PlainNode* parent, PlainNode* before) {
        auto* node = new PlainNode;
        link(node, parent, before);
        return node;
    }
    // Frees node and its subtree, one node a step, deepest first.
    void remove(PlainNode* node) {
        unlink(node);
        for (PlainNode* at = node; at;) {
            if (at->lastChild) {
                PlainNode* child = at->lastChild;
                unlink(child);
                at = child;
                continue;
            }
            PlainNode* up = at == node ? nullptr : at->parent;
            delete at;
            at = up;
        }
    }
    // Takes node with its subtree out and puts it back before `before` under the same parent.
    void moveBefore(PlainNode* node, PlainNode* before) {
        PlainNode* parent = node->parent;
        unlink(node);
        link(node, parent, before);
    }

    PlainNode* first() const { return top_.firstChild; }
    PlainNode* child(PlainNode* parent, int index) const {
        PlainNode* node = (parent ? parent : &top_)->firstChild;
        for (; index > 0; --index)
            node = node->next;
        return node;
    }

    // The design's lookups, each a walk of its own.
    int position(const PlainNode* target) const {
        int at = 0;
        for (const PlainNode* node = first(); node != target; node = following(node))
            ++at;
        return at;
    }
    static PlainNode* lastDescendant(PlainNode* node) {
        while (node->lastChild)
            node = node->lastChild;
        return node;
    }
    static PlainNode* previous(PlainNode* node) {
        return node->prev ? lastDescendant(node->prev) : node->parent;
    }
    static int depth(const PlainNode* node) {
        int ancestors = 0;
        for (node = node->parent; node; node = node->parent)
            ++ancestors;
        return ancestors;
    }

    // The node after node in pre-order, or none.
    static const PlainNode* following(const PlainNode* node) {
        if (node->firstChild)
            return node->firstChild;
        for (; node; node = node->parent) {
            if (node->next)
                return node->next;
        }
        return nullptr;
    }

private:
    PlainNode& holder(PlainNode* parent) { return parent ? *parent : top_; }
    void link(PlainNode* node, PlainNode* parent, PlainNode* before) {
        PlainNode& up = holder(parent);
        node->parent = parent;
        node->next = before;
        node->prev = before ? before->prev : up.lastChild;
        (node->prev ? node->prev->next : up.firstChild) = node;
        (before ? before->prev : up.lastChild) = node;
    }
    void unlink(PlainNode* node) {
        PlainNode& up = holder(node->parent);
        (node->prev ? node->prev->next : up.firstChild) = node->next;
        (node->next ? node->next->prev : up.lastChild) = node->prev;
        node->prev = node->next = nullptr;
    }

    mutable PlainNode top_;
};

// A depth in decimal digits, as the program writes it into a new record.
std::u16string decimal(int value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

struct FloorFixture {
    QWidget window;
    QTreeWidget* view;
    QPushButton* button;
    Place place;
    bool design;
    PlainTree tree;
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
                       PlainNode* plainParent, int depth) -> void {
            for (const ::Shape& node : forest) {
                auto* item = new QTreeWidgetItem(parent, QStringList{node.label});
                PlainNode* plain = nullptr;
                if (design) {
                    plain = tree.insert(plainParent, nullptr);
                    const QStringList texts = benchRecord(node.label, depth).split(u'|');
                    auto text = [&](int i) { return texts[i].toStdU16String(); };
                    *link = new Record{text(0), text(1), text(2), text(3), text(4), text(5)};
                    link = &(*link)->next;
                }
                self(self, node.children, item, plain, depth + 1);
            }
        };
        add(add, ::Shape::parse(shape), view->invisibleRootItem(), nullptr, 0);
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
    // The floor's node in the container's place: the view's items and the floor's tree keep
    // the same shape.
    PlainNode* plainContainer() const {
        if (place.container.isEmpty())
            return nullptr;
        QTreeWidgetItem* item = container();
        QList<int> path;
        for (; item->parent(); item = item->parent())
            path.prepend(item->parent()->indexOfChild(item));
        path.prepend(view->indexOfTopLevelItem(item));
        PlainNode* node = nullptr;
        for (int index : path)
            node = tree.child(node, index);
        return node;
    }

    // Whether the floor's tree and list still follow the view: in pre-order, each node has as
    // many children as the item at its place (so the two trees have one shape), and each
    // record the label of that item.
    bool inStep() const {
        const Record* record = head;
        const PlainNode* node = tree.first();
        for (QTreeWidgetItemIterator it(view); *it; ++it, node = PlainTree::following(node)) {
            if (!record || !node || (*it)->text(0).toStdU16String() != record->text1)
                return false;
            int children = 0;
            for (const PlainNode* child = node->firstChild; child; child = child->next)
                ++children;
            if (children != (*it)->childCount())
                return false;
            record = record->next;
        }
        return !record && !node;
    }

    // The design's list lookup: the record reached from head by following n links.
    Record* recordAt(int n) const {
        Record* record = head;
        for (; n > 0; --n)
            record = record->next;
        return record;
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

// A floor: one timed click whose handler makes the change, with the design's lookups when the
// fixture has its own tree and list, each a walk of its own, in the order the program's
// commands take them; then the untimed undo.
double runFloor(FloorFixture& f, const Case& c) {
    const int at = targetIndex(c, f.place);
    QTreeWidgetItem* parent = f.container();
    QTreeWidgetItem* target = parent->child(at);
    PlainNode* plainParent = f.design ? f.plainContainer() : nullptr;
    PlainTree& tree = f.tree;
    auto plainChild = [&](int index) { return tree.child(plainParent, index); };
    f.view->setCurrentItem(target);
    settle();
    std::function<void()> undo;
    switch (c.kind) {
    case Kind::AddSibling:
        f.command = [&] {
            if (f.design) {
                // The record that ends S's subtree sits just before the next sibling's.
                PlainNode* T = plainChild(at + 1);
                Record* P = f.recordAt(tree.position(T) - 1);
                P->next = new Record{u"N", u"2", u"3", u"4", u"5", u"", P->next};
                P->next->leveltext = decimal(PlainTree::depth(tree.insert(plainParent, T)));
            }
            parent->insertChild(at + 1, new QTreeWidgetItem(QStringList{"N"}));
        };
        undo = [&] {
            delete parent->child(at + 1);
            if (f.design) {
                PlainNode* added = plainChild(at + 1);
                Record* P = f.recordAt(tree.position(added) - 1);
                Record* N = P->next;
                P->next = N->next;
                delete N;
                tree.remove(added);
            }
        };
        break;
    case Kind::AddSubItem:
        f.command = [&] {
            if (f.design) {
                PlainNode* S = plainChild(at);
                Record* P = f.recordAt(tree.position(PlainTree::lastDescendant(S)));
                P->next = new Record{u"N", u"2", u"3", u"4", u"5", u"", P->next};
                P->next->leveltext = decimal(PlainTree::depth(tree.insert(S, nullptr)));
            }
            target->addChild(new QTreeWidgetItem(QStringList{"N"}));
        };
        undo = [&] {
            delete target->child(target->childCount() - 1);
            if (f.design) {
                PlainNode* added = plainChild(at)->lastChild;
                Record* P = f.recordAt(tree.position(added) - 1);
                Record* N = P->next;
                P->next = N->next;
                delete N;
                tree.remove(added);
            }
        };
        break;
    case Kind::Delete: {
        const int size = 1 + target->childCount();
        f.command = [&] {
            if (f.design) {
                PlainNode* S = plainChild(at);
                Record* Last = f.recordAt(tree.position(PlainTree::lastDescendant(S)));
                const int position = tree.position(S);
                Record* First = f.recordAt(position);
                Record* Before = f.recordAt(position - 1);
                Record* After = Last->next;
                for (Record* r = First; r != After;) {
                    Record* next = r->next;
                    delete r;
                    r = next;
                }
                Before->next = After;
                tree.remove(S);
            }
            delete target;
        };
        undo = [&, size] {
            auto* item = new QTreeWidgetItem(QStringList{"S"});
            for (int i = 1; i < size; ++i)
                item->addChild(new QTreeWidgetItem(QStringList{"s"}));
            parent->insertChild(at, item);
            if (f.design) {
                PlainNode* S = tree.insert(plainParent, plainChild(at));
                for (int i = 1; i < size; ++i)
                    tree.insert(S, nullptr);
                Record* P = f.recordAt(tree.position(S) - 1);
                for (int i = 0; i < size; ++i)
                    P = P->next =
                        new Record{i == 0 ? u"S" : u"s", u"2", u"3", u"4", u"5", u"1", P->next};
            }
        };
        break;
    }
    case Kind::Up:
    case Kind::Down: {
        // The entry at `from` changes places with its sibling before it.
        auto up = [&f, &tree, parent, plainChild](int from) {
            if (f.design) {
                PlainNode* S = plainChild(from);
                PlainNode* R = S->prev;
                Record* First = f.recordAt(tree.position(S));
                Record* Last = f.recordAt(tree.position(PlainTree::lastDescendant(S)));
                const int rPosition = tree.position(R);
                Record* RFirst = f.recordAt(rPosition);
                Record* RLast = f.recordAt(tree.position(PlainTree::previous(S)));
                Record*& intoR = rPosition > 0
                                     ? f.recordAt(tree.position(PlainTree::previous(R)))->next
                                     : f.head;
                intoR = First;
                RLast->next = Last->next;
                Last->next = RFirst;
                tree.moveBefore(S, R);
            }
            QTreeWidgetItem* S = parent->child(from);
            QTreeWidgetItem* made = copyOf(S);
            delete S;
            parent->insertChild(from - 1, made);
        };
        // The entry at `from` changes places with its sibling after it.
        auto down = [&f, &tree, parent, plainChild](int from) {
            if (f.design) {
                PlainNode* S = plainChild(from);
                PlainNode* T = S->next;
                const int position = tree.position(S);
                Record* First = f.recordAt(position);
                Record* Last = f.recordAt(tree.position(PlainTree::lastDescendant(S)));
                Record* TFirst = f.recordAt(tree.position(T));
                Record* TLast = f.recordAt(tree.position(PlainTree::lastDescendant(T)));
                Record*& intoS =
                    position > 0 ? f.recordAt(tree.position(PlainTree::previous(S)))->next : f.head;
                intoS = TFirst;
                Last->next = TLast->next;
                TLast->next = First;
                tree.moveBefore(S, T->next);
            }
            QTreeWidgetItem* S = parent->child(from);
            QTreeWidgetItem* made = copyOf(S);
            delete S;
            parent->insertChild(from + 1, made);
        };
        if (c.kind == Kind::Up) {
            f.command = [up, at] { up(at); };
            undo = [down, at] { down(at - 1); };
        } else {
            f.command = [down, at] { down(at); };
            undo = [up, at] { up(at + 1); };
        }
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
        if (fixture.design && !fixture.inStep())
            qFatal("%s left the design floor's tree or list out of step", c.name);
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
    const std::string layoutNames[] = {"flat", "grouped", "chain"};
    const auto named = std::find(std::begin(layoutNames), std::end(layoutNames), layoutName);
    if (named == std::end(layoutNames)) {
        std::fprintf(stderr, "bench_commands: no shape %s\n", argv[1]);
        return 2;
    }
    const auto layout = Layout(named - std::begin(layoutNames));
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
