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

#include "vcl/qt/TreeControl.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// flat: every entry at top level; grouped: top-level entries of 200 children each; chain: a
// chain 2,000 levels deep, each level with leaves beside its link.
enum class Layout { Flat, Grouped, Chain };
const int groupSize = 200;
const int chainDepth = 2000;

// Where every case acts: the children of one container (the top level, the middle group, the
// chain's middle link), and among them, from the middle on, one slot for each size of extra
// entry the cases need: a leaf with siblings either side, and just after it an extra entry S
// of that many entries; three leaves lie between one slot's S and the next slot's leaf.
struct Place {
    QString container;             // label of the container node; empty for the top level
    std::vector<int> specialSizes; // the size of each slot's S
    std::vector<int> leaves;       // each slot's leaf, by its index among the container's children

    int leafFor(int specialSize) const {
        const auto slot = std::find(specialSizes.begin(), specialSizes.end(), specialSize);
        return leaves[std::size_t(slot - specialSizes.begin())];
    }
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

// The slots after the first leaf: each S, with the leaves before every later slot's own leaf.
QString slotsAfterMiddle(const std::vector<int>& specialSizes) {
    QStringList parts;
    for (std::size_t k = 0; k < specialSizes.size(); ++k) {
        if (k > 0)
            parts << leaves(QStringLiteral("v%1_").arg(k), 4);
        parts << special(specialSizes[k]);
    }
    return parts.join(u',');
}

Place placeOf(const QString& container, int firstLeaf, const std::vector<int>& specialSizes) {
    Place place{container, specialSizes, {}};
    for (std::size_t k = 0; k < specialSizes.size(); ++k)
        place.leaves.push_back(firstLeaf + 5 * int(k));
    return place;
}

// The tree as shape text, with the slots placed from the middle leaf on, and their place.
std::pair<QString, Place> shapeOf(Layout layout, int size, const std::vector<int>& specialSizes) {
    const QString middleSlots = slotsAfterMiddle(specialSizes);
    if (layout == Layout::Flat) {
        const int middle = size / 2;
        return {leaves("t", middle + 1) + u',' + middleSlots + u',' +
                    leaves("u", size - middle - 1),
                placeOf(QString(), middle, specialSizes)};
    }
    if (layout == Layout::Grouped) {
        const int groups = std::max(3, size / (groupSize + 1));
        QStringList parts;
        for (int g = 0; g < groups; ++g) {
            QString children = leaves(QStringLiteral("c%1_").arg(g), groupSize);
            if (g == groups / 2) {
                const QString before = leaves(QStringLiteral("c%1_").arg(g), groupSize / 2 + 1);
                children = before + u',' + middleSlots + u',' +
                           leaves(QStringLiteral("d%1_").arg(g), groupSize / 2 - 1);
            }
            parts << QStringLiteral("g%1(").arg(g) + children + u')';
        }
        return {parts.join(u','),
                placeOf(QStringLiteral("g%1").arg(groups / 2), groupSize / 2, specialSizes)};
    }
    const int beside = std::max(2, size / chainDepth - 1);
    QString text;
    for (int level = chainDepth - 1; level >= 0; --level) {
        QString level_ = QStringLiteral("k%1").arg(level);
        if (!text.isEmpty())
            level_ += u'(' + text + u')';
        QString siblings = leaves(QStringLiteral("l%1_").arg(level), beside);
        if (level == chainDepth / 2 + 1)
            siblings = leaves(QStringLiteral("l%1_").arg(level), beside / 2) + u',' + middleSlots +
                       u',' + leaves(QStringLiteral("m%1_").arg(level), beside - beside / 2);
        text = level_ + u',' + siblings;
    }
    return {text, placeOf(QStringLiteral("k%1").arg(chainDepth / 2), beside / 2, specialSizes)};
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

// A copy of an item with its subtree, as a move makes it the careful way: made whole before
// it goes into the view once.
QTreeWidgetItem* copyOf(QTreeWidgetItem* item) {
    auto* made = new QTreeWidgetItem(QStringList{item->text(0)});
    QList<QTreeWidgetItem*> children;
    for (int i = 0; i < item->childCount(); ++i)
        children << copyOf(item->child(i));
    made->addChildren(children);
    return made;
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

    // The floor's commands on parent's child at `at`, whose node in the floor's own tree is S
    // (none without the design), both found before the click as the program's selection is:
    // the change to the view, after the design's lookups, each a walk of its own, in the
    // order the program's commands take them.
    void addSibling(QTreeWidgetItem* parent, int at, PlainNode* S) {
        if (design) {
            // S's subtree ends just before its next sibling's record, or at its last descendant.
            PlainNode* T = S->next;
            Record* P = T ? recordAt(tree.position(T) - 1)
                          : recordAt(tree.position(PlainTree::lastDescendant(S)));
            P->next = newRecord(P->next);
            P->next->leveltext = decimal(PlainTree::depth(tree.insert(S->parent, T)));
        }
        parent->insertChild(at + 1, new QTreeWidgetItem(QStringList{"N"}));
    }
    void addSubItem(QTreeWidgetItem* target, PlainNode* S) {
        if (design) {
            Record* P = recordAt(tree.position(PlainTree::lastDescendant(S)));
            P->next = newRecord(P->next);
            P->next->leveltext = decimal(PlainTree::depth(tree.insert(S, nullptr)));
        }
        target->addChild(new QTreeWidgetItem(QStringList{"N"}));
    }
    void remove(QTreeWidgetItem* parent, int at, PlainNode* S) {
        if (design) {
            Record* Last = recordAt(tree.position(PlainTree::lastDescendant(S)));
            const int position = tree.position(S);
            Record* First = recordAt(position);
            Record* Before = position > 0 ? recordAt(position - 1) : nullptr;
            Record* After = Last->next;
            for (Record* r = First; r != After;) {
                Record* next = r->next;
                delete r;
                r = next;
            }
            (Before ? Before->next : head) = After;
            tree.remove(S);
        }
        delete parent->child(at);
    }
    // S changes places with its sibling before it.
    void up(QTreeWidgetItem* parent, int at, PlainNode* S) {
        if (design) {
            PlainNode* R = S->prev;
            Record* First = recordAt(tree.position(S));
            Record* Last = recordAt(tree.position(PlainTree::lastDescendant(S)));
            const int rPosition = tree.position(R);
            Record* RFirst = recordAt(rPosition);
            Record* RLast = recordAt(tree.position(PlainTree::previous(S)));
            Record*& intoR =
                rPosition > 0 ? recordAt(tree.position(PlainTree::previous(R)))->next : head;
            intoR = First;
            RLast->next = Last->next;
            Last->next = RFirst;
            tree.moveBefore(S, R);
        }
        rebuild(parent, at, at - 1);
    }
    // S changes places with its sibling after it.
    void down(QTreeWidgetItem* parent, int at, PlainNode* S) {
        if (design) {
            PlainNode* T = S->next;
            const int position = tree.position(S);
            Record* First = recordAt(position);
            Record* Last = recordAt(tree.position(PlainTree::lastDescendant(S)));
            Record* TFirst = recordAt(tree.position(T));
            Record* TLast = recordAt(tree.position(PlainTree::lastDescendant(T)));
            Record*& intoS =
                position > 0 ? recordAt(tree.position(PlainTree::previous(S)))->next : head;
            intoS = TFirst;
            Last->next = TLast->next;
            TLast->next = First;
            tree.moveBefore(S, T->next);
        }
        rebuild(parent, at, at + 1);
    }

private:
    static Record* newRecord(Record* next) {
        return new Record{u"N", u"2", u"3", u"4", u"5", u"", next};
    }
    // Rebuilds the item at `from` among parent's children at `to`, as a move does.
    static void rebuild(QTreeWidgetItem* parent, int from, int to) {
        QTreeWidgetItem* S = parent->child(from);
        QTreeWidgetItem* made = copyOf(S);
        delete S;
        parent->insertChild(to, made);
    }
};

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
    const int leaf = place.leafFor(specialSizeOf(c));
    return c.subtree ? leaf + 1 : leaf;
}

// ---- Aging: random commands before the cases --------------------------------------------

// How many random commands age a tree before its cases run, so that memory no longer follows
// the order of a walk: new entries land wherever the heap has room, moved ones are rebuilt.
const int agingCommands = 20000;
// Subtrees larger than this are neither deleted nor moved by them, so that the tree keeps its
// size and shape, and the chain its depth.
const int largestChanged = 1000;

// Runs the random commands on one subject, the same ones on every subject: each a kind and a
// position drawn at random, passed over when it would touch the case's place (the container
// with its ancestors, the leaf, the subtree S and their neighbours, what lies inside S) or
// change a subtree larger than largestChanged; then the subject finds the case's place again.
// A subject provides count(), at(position), guarded(entry), subtreeAtMost(entry, size),
// previous(entry), following(entry) (siblings, or a null entry), apply(entry, kind) and
// findPlace().
template <class Subject> void age(Subject& subject) {
    std::mt19937 random(20261225);
    const Kind kinds[] = {Kind::AddSibling, Kind::AddSubItem, Kind::Delete,
                          Kind::Delete,     Kind::Up,         Kind::Down};
    for (int done = 0; done < agingCommands;) {
        const Kind kind = kinds[random() % std::size(kinds)];
        const auto entry = subject.at(int(random() % unsigned(subject.count())));
        if (subject.guarded(entry))
            continue;
        if (kind == Kind::Delete || kind == Kind::Up || kind == Kind::Down) {
            if (!subject.subtreeAtMost(entry, largestChanged))
                continue;
        }
        if (kind == Kind::Up || kind == Kind::Down) {
            const auto partner =
                kind == Kind::Up ? subject.previous(entry) : subject.following(entry);
            if (!partner || subject.guarded(partner))
                continue;
        }
        subject.apply(entry, kind);
        ++done;
    }
    subject.findPlace();
    settle();
}

// Whether the subtree of `top` holds at most `most` entries, counted only that far.
template <class Entry, class Children> bool atMost(Entry top, int most, Children children) {
    std::vector<Entry> waiting{top};
    for (int counted = 0; !waiting.empty(); ++counted) {
        if (counted == most)
            return false;
        Entry entry = waiting.back();
        waiting.pop_back();
        children(entry, waiting);
    }
    return true;
}

// The program aged through its own commands, each on the entry selected as a click would
// select it, the view not scrolled along: a scroll lays out every row.
struct ProgramAging {
    ProgramFixture& f;
    // Each slot's leaf, S and their neighbours, four a slot, and each S.
    std::vector<TTreeNode*> kept;
    std::vector<TTreeNode*> specials;
    TTreeNode* container;

    explicit ProgramAging(ProgramFixture& fixture) : f(fixture), container(f.container()) {
        for (int leaf : f.place.leaves) {
            for (int i = -1; i <= 2; ++i)
                kept.push_back(f.child(leaf + i));
            specials.push_back(kept.end()[-2]);
        }
    }
    int count() const { return f.window.nodes().Count(); }
    TTreeNode* at(int position) const { return f.window.nodes().Item(position); }
    bool guarded(TTreeNode* node) const {
        return std::find(kept.begin(), kept.end(), node) != kept.end() ||
               std::any_of(specials.begin(), specials.end(),
                           [node](TTreeNode* S) { return S->Holds(node); }) ||
               (container && node->Holds(container));
    }
    static bool subtreeAtMost(TTreeNode* node, int most) {
        return atMost(node, most, [](TTreeNode* n, std::vector<TTreeNode*>& out) {
            for (TTreeNode* child = n->getFirstChild(); child; child = child->getNextSibling())
                out.push_back(child);
        });
    }
    static TTreeNode* previous(TTreeNode* node) { return node->getPrevSibling(); }
    static TTreeNode* following(TTreeNode* node) { return node->getNextSibling(); }
    void apply(TTreeNode* node, Kind kind) {
        TForm1& form = *f.window.operator->();
        f.window.tree().makeCurrent(node, true);
        f.window.setSubItem(kind == Kind::AddSubItem);
        switch (kind) {
        case Kind::AddSibling:
        case Kind::AddSubItem:
            form.Button1Click(nullptr);
            break;
        case Kind::Delete:
            form.Button2Click(nullptr);
            break;
        case Kind::Up:
            form.Button3Click(nullptr);
            break;
        case Kind::Down:
            form.Button4Click(nullptr);
            break;
        }
    }
    // Each slot's leaf by its index among its siblings once the commands are done.
    void findPlace() {
        for (std::size_t k = 0; k < f.place.leaves.size(); ++k) {
            int index = 0;
            for (TTreeNode* node = kept[4 * k + 1]->getPrevSibling(); node;
                 node = node->getPrevSibling())
                ++index;
            f.place.leaves[k] = index;
        }
    }
};

// A floor aged through its own commands: an entry is its item with its index among its
// siblings, as the walk that found it knows it, and with the design its node in the floor's
// own tree.
struct FloorEntry {
    QTreeWidgetItem* item;
    int index;
    PlainNode* plain;
    explicit operator bool() const { return item != nullptr; }
};

struct FloorAging {
    FloorFixture& f;
    std::vector<QTreeWidgetItem*> kept;
    std::vector<QTreeWidgetItem*> specials;
    QTreeWidgetItem* container;
    int entries = 0;

    explicit FloorAging(FloorFixture& fixture) : f(fixture), container(f.container()) {
        for (int leaf : f.place.leaves) {
            for (int i = -1; i <= 2; ++i)
                kept.push_back(container->child(leaf + i));
            specials.push_back(kept.end()[-2]);
        }
        for (QTreeWidgetItemIterator it(f.view); *it; ++it)
            ++entries;
    }
    int count() const { return entries; }
    // The entry at a pre-order position: a walk of the items, and with the design of the
    // floor's own tree beside it.
    FloorEntry at(int position) const {
        QTreeWidgetItem* item = f.view->invisibleRootItem();
        std::vector<int> indices{0};
        const PlainNode* plain = f.design ? f.tree.first() : nullptr;
        for (;;) {
            while (indices.back() == item->childCount()) {
                item = item->parent() ? item->parent() : f.view->invisibleRootItem();
                indices.pop_back();
                ++indices.back();
            }
            QTreeWidgetItem* child = item->child(indices.back());
            if (position-- == 0)
                return {child, indices.back(), const_cast<PlainNode*>(plain)};
            if (plain)
                plain = PlainTree::following(plain);
            item = child;
            indices.push_back(0);
        }
    }
    static QTreeWidgetItem* parentOf(QTreeWidgetItem* item) {
        return item->parent() ? item->parent() : item->treeWidget()->invisibleRootItem();
    }
    static bool holds(const QTreeWidgetItem* top, const QTreeWidgetItem* item) {
        for (; item; item = item->parent()) {
            if (item == top)
                return true;
        }
        return false;
    }
    bool guarded(FloorEntry entry) const {
        return std::find(kept.begin(), kept.end(), entry.item) != kept.end() ||
               std::any_of(specials.begin(), specials.end(),
                           [entry](QTreeWidgetItem* S) { return holds(S, entry.item); }) ||
               (container != f.view->invisibleRootItem() && holds(entry.item, container));
    }
    static bool subtreeAtMost(FloorEntry entry, int most) {
        return atMost(entry.item, most,
                      [](QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& out) {
                          for (int i = 0; i < item->childCount(); ++i)
                              out.push_back(item->child(i));
                      });
    }
    static int sizeOf(QTreeWidgetItem* top) {
        int size = 0;
        atMost(top, std::numeric_limits<int>::max(),
               [&size](QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& out) {
                   ++size;
                   for (int i = 0; i < item->childCount(); ++i)
                       out.push_back(item->child(i));
               });
        return size;
    }
    static FloorEntry sibling(FloorEntry entry, int step) {
        QTreeWidgetItem* parent = parentOf(entry.item);
        const int index = entry.index + step;
        if (index < 0 || index >= parent->childCount())
            return {nullptr, 0, nullptr};
        PlainNode* plain =
            entry.plain ? (step < 0 ? entry.plain->prev : entry.plain->next) : nullptr;
        return {parent->child(index), index, plain};
    }
    static FloorEntry previous(FloorEntry entry) { return sibling(entry, -1); }
    static FloorEntry following(FloorEntry entry) { return sibling(entry, 1); }
    void apply(FloorEntry entry, Kind kind) {
        QTreeWidgetItem* parent = parentOf(entry.item);
        const int index = entry.index;
        switch (kind) {
        case Kind::AddSibling:
            f.addSibling(parent, index, entry.plain);
            ++entries;
            break;
        case Kind::AddSubItem:
            f.addSubItem(entry.item, entry.plain);
            ++entries;
            break;
        case Kind::Delete:
            entries -= sizeOf(entry.item);
            f.remove(parent, index, entry.plain);
            break;
        case Kind::Up:
            f.up(parent, index, entry.plain);
            break;
        case Kind::Down:
            f.down(parent, index, entry.plain);
            break;
        }
    }
    void findPlace() {
        for (std::size_t k = 0; k < f.place.leaves.size(); ++k)
            f.place.leaves[k] = container->indexOfChild(kept[4 * k + 1]);
    }
};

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
    PlainNode* S = f.design ? f.tree.child(plainParent, at) : nullptr;
    f.view->setCurrentItem(target);
    settle();
    std::function<void()> undo;
    switch (c.kind) {
    case Kind::AddSibling:
        f.command = [&] { f.addSibling(parent, at, S); };
        undo = [&] { f.remove(parent, at + 1, S ? S->next : nullptr); };
        break;
    case Kind::AddSubItem:
        f.command = [&] { f.addSubItem(target, S); };
        undo = [&] { f.remove(target, target->childCount() - 1, S ? S->lastChild : nullptr); };
        break;
    case Kind::Delete: {
        const int size = 1 + target->childCount();
        f.command = [&] { f.remove(parent, at, S); };
        undo = [&, size] {
            auto* item = new QTreeWidgetItem(QStringList{"S"});
            for (int i = 1; i < size; ++i)
                item->addChild(new QTreeWidgetItem(QStringList{"s"}));
            parent->insertChild(at, item);
            if (f.design) {
                PlainTree& tree = f.tree;
                PlainNode* made = tree.insert(plainParent, tree.child(plainParent, at));
                for (int i = 1; i < size; ++i)
                    tree.insert(made, nullptr);
                Record* P = f.recordAt(tree.position(made) - 1);
                for (int i = 0; i < size; ++i)
                    P = P->next =
                        new Record{i == 0 ? u"S" : u"s", u"2", u"3", u"4", u"5", u"1", P->next};
            }
        };
        break;
    }
    case Kind::Up:
        f.command = [&] { f.up(parent, at, S); };
        undo = [&] { f.down(parent, at - 1, S); };
        break;
    case Kind::Down:
        f.command = [&] { f.down(parent, at, S); };
        undo = [&] { f.up(parent, at + 1, S); };
        break;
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

// Times cases of one shape on one subject in this process, one after another, each after the
// last one's undo, and returns the median of each case's runs. Aged, the subject first makes
// the random commands (agingCommands).
std::vector<double> measure(Layout layout, int size, int runs,
                            const std::vector<std::size_t>& caseIndices, Subject subject,
                            bool aged) {
    std::vector<int> specialSizes;
    for (std::size_t index : caseIndices) {
        const int specialSize = specialSizeOf(cases[index]);
        if (std::find(specialSizes.begin(), specialSizes.end(), specialSize) == specialSizes.end())
            specialSizes.push_back(specialSize);
    }
    const auto [shape, place] = shapeOf(layout, size, specialSizes);
    std::vector<double> medians;
    auto timeEach = [&](auto& fixture, auto run, auto check) {
        for (std::size_t index : caseIndices) {
            const Case& c = cases[index];
            std::vector<double> times;
            run(fixture, c); // warms the caches
            for (int i = 0; i < runs; ++i)
                times.push_back(run(fixture, c));
            check(fixture, c);
            medians.push_back(median(times));
        }
    };
    if (subject == Subject::Program) {
        ProgramFixture fixture(shape, place);
        if (aged) {
            ProgramAging aging(fixture);
            age(aging);
        }
        timeEach(fixture, runProgram, [](ProgramFixture& f, const Case& c) {
            const QString violation = invariantViolation(*f.window->TreeView1);
            if (!violation.isEmpty())
                qFatal("%s left the list broken: %s", c.name, qPrintable(violation));
        });
    } else {
        FloorFixture fixture(shape, place, subject == Subject::Design);
        if (aged) {
            FloorAging aging(fixture);
            age(aging);
        }
        timeEach(fixture, runFloor, [](FloorFixture& f, const Case& c) {
            if (f.design && !f.inStep())
                qFatal("%s left the design floor's tree or list out of step", c.name);
        });
    }
    return medians;
}

// Each subject runs a case in this many processes, in turn with the other subjects, and the
// lowest of their medians counts: on a shared machine a process can land on a processor that
// runs it up to twice as slow from start to end.
const int processesPerSubject = 5;

// Runs this program again for cases of one shape, a subject and a size, so that each starts
// from a fresh process: what one measurement leaves in the heap changes the next one's figures.
std::vector<double> measureApart(bool aged, const char* layoutName, int size, const char* runs,
                                 const std::vector<std::size_t>& caseIndices, Subject subject) {
    QStringList indices;
    for (std::size_t index : caseIndices)
        indices << QString::number(index);
    QStringList arguments{layoutName, QString::number(size), runs, subjectNames[int(subject)],
                          indices.join(u',')};
    if (aged)
        arguments.prepend("--aged");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        qFatal("measuring %s on %s failed", qPrintable(indices.join(u',')),
               subjectNames[int(subject)]);
    std::vector<double> medians;
    for (const QByteArray& line : child.readAllStandardOutput().trimmed().split('\n'))
        medians.push_back(line.toDouble());
    if (medians.size() != caseIndices.size())
        qFatal("measuring %s on %s gave %zu figures", qPrintable(indices.join(u',')),
               subjectNames[int(subject)], medians.size());
    return medians;
}

// Case indices, comma-separated; none when any is not one.
std::vector<std::size_t> caseIndicesIn(const std::string& list) {
    std::vector<std::size_t> indices;
    for (const QString& index : QString::fromStdString(list).split(u',')) {
        bool isNumber = false;
        const unsigned value = index.toUInt(&isNumber);
        if (!isNumber || value >= std::size(cases))
            return {};
        indices.push_back(value);
    }
    return indices;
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
// that alone in this process and prints the median; given several cases (comma-separated
// indices), it measures them one after another on one tree with a slot for each, and prints a
// median a line. With --aged first, the cases run after the random commands (agingCommands) on
// their subject, all of them in one process, and each case's figure is that process's median. Given
// `cases` alone, it prints the cases' names, one a line, in the order of their indices.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    const bool aged = argc > 1 && std::string(argv[1]) == "--aged";
    if (aged) {
        --argc;
        ++argv;
    }
    if (argc == 2 && std::string(argv[1]) == "cases") {
        for (const Case& c : cases)
            std::printf("%s\n", c.name);
        return 0;
    }
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: bench_commands [--aged] flat|grouped|chain ENTRIES[,ENTRIES...] RUNS [CASE]\n"
            "       bench_commands cases\n");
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
        const std::vector<std::size_t> caseIndices = caseIndicesIn(argv[5]);
        if (name == std::end(subjectNames) || caseIndices.empty() || sizes.size() != 1) {
            std::fprintf(stderr, "bench_commands: no subject %s or cases %s, or not one size\n",
                         argv[4], argv[5]);
            return 2;
        }
        const auto subject = Subject(name - std::begin(subjectNames));
        for (double ms : measure(layout, sizes[0], runs, caseIndices, subject, aged))
            std::printf("%.3f\n", ms);
        return 0;
    }
    const std::string only = argc > 4 ? argv[4] : "";
    // Fresh, each case runs in processes of its own; aged, all share their processes, since the
    // random commands take minutes.
    std::vector<std::vector<std::size_t>> batches;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (!only.empty() && only != cases[i].name)
            continue;
        if (aged && !batches.empty())
            batches.front().push_back(i);
        else
            batches.push_back({i});
    }
    const int rounds = aged ? 1 : processesPerSubject;
    for (const std::vector<std::size_t>& batch : batches) {
        // The lowest median of each case, size and subject.
        using Lowest = std::array<double, std::size(subjectNames)>;
        std::vector<std::vector<Lowest>> lowest(batch.size(), std::vector<Lowest>(sizes.size()));
        for (auto& bySize : lowest) {
            for (Lowest& bySubject : bySize)
                bySubject.fill(std::numeric_limits<double>::infinity());
        }
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t at = 0; at < sizes.size(); ++at) {
                for (std::size_t subject = 0; subject < std::size(subjectNames); ++subject) {
                    const std::vector<double> medians =
                        measureApart(aged, argv[1], sizes[at], argv[3], batch, Subject(subject));
                    for (std::size_t k = 0; k < batch.size(); ++k)
                        lowest[k][at][subject] = std::min(lowest[k][at][subject], medians[k]);
                }
            }
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            for (std::size_t at = 0; at < sizes.size(); ++at)
                std::printf("%s\t%s\t%d\t%.3f\t%.3f\t%.3f\n", cases[batch[k]].name,
                            layoutName.c_str(), sizes[at], lowest[k][at][0], lowest[k][at][1],
                            lowest[k][at][2]);
        }
        std::fflush(stdout);
    }
    return 0;
}
