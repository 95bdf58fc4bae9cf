// Times every command as the user meets it, a real click on its button through to the
// repaint, on the real window, against its floor, the same window in plain Qt widgets whose
// button for the command is clicked the same way: what any program that keeps these records and
// makes these walks must do for the command, done the careful way (see "The floor" below). Beside
// each of the program's figures, the described walks of the command alone: the lookups its handler
// makes, each a walk of its own, over the same nodes and records, just before the click. Each case
// on each subject in processes of its own: a case measured after others in the same process comes
// out slower, and what one subject leaves in the heap changes what the other measures after it.
#include "PlainWalk.h"
#include "Shape.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"
#include "vcl/qt/FormFont.h"
#include "vcl/qt/FormWindow.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <poll.h>
#include <sched.h>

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

// The texts of every record, the program's and the floor's alike: the label, four
// texts too short to need storage of their own, the depth. A record that holds more in one
// list than in the other makes its walk slower for that alone.
QString benchRecord(const QString& label, int depth) {
    return label + "|2|3|4|5|" + QString::number(depth);
}

// What a view does after a click, to the end: what it put off to a later pass of the event
// loop (a zero timer, events it posted to itself, the repaints they ask for) runs as well, for
// each subject alike.
void settle() {
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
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
    // Found once: looking a node up by its label walks the whole tree, which would leave the
    // caches cold for the command that follows.
    TTreeNode* container_ = nullptr;

    ProgramFixture(const QString& shape, const Place& where) : place(where) {
        window.build(shape, benchRecord);
        if (!place.container.isEmpty())
            container_ = window.node(place.container);
        settle();
    }
    TTreeNode* container() const { return container_; }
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

// ---- The cases --------------------------------------------------------------------------

enum class Kind { AddSibling, AddSubItem, Delete, Up, Down };

struct Case {
    const char* name;
    Kind kind;
    bool subtree; // acts on S instead of the leaf
};

// The button each kind of command clicks, by its name on the window.
const char16_t* const buttonNames[] = {u"Button1", u"Button1", u"Button2", u"Button3", u"Button4"};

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

// Keeps the walks' results from being optimised away.
volatile std::uintptr_t seenByWalks = 0;

// The lookups a command's handler makes on S, each a walk of its own, over the same nodes and
// records, timed alone: what the command costs for the walks its handler makes.
double describedWalks(TForm1& form, Kind kind, TTreeNode* S) {
    std::uintptr_t seen = 0;
    const auto element = [&](int n) { seen += reinterpret_cast<std::uintptr_t>(form.search(n)); };
    QElapsedTimer timer;
    timer.start();
    switch (kind) {
    case Kind::AddSibling:
        if (TTreeNode* T = S->getNextSibling())
            element(T->AbsoluteIndex() - 1);
        else
            element(lastDescendant(S)->AbsoluteIndex());
        seen += std::uintptr_t(form.level(S));
        break;
    case Kind::AddSubItem:
        element(lastDescendant(S)->AbsoluteIndex());
        seen += std::uintptr_t(form.level(S));
        break;
    case Kind::Delete: {
        element(lastDescendant(S)->AbsoluteIndex());
        const int position = S->AbsoluteIndex();
        element(position);
        if (position > 0)
            element(position - 1);
        break;
    }
    case Kind::Up: {
        TTreeNode* R = S->getPrevSibling();
        element(S->AbsoluteIndex());
        element(lastDescendant(S)->AbsoluteIndex());
        const int rPosition = R->AbsoluteIndex();
        element(rPosition);
        element(S->GetPrev()->AbsoluteIndex());
        if (rPosition > 0)
            element(R->GetPrev()->AbsoluteIndex());
        break;
    }
    case Kind::Down: {
        TTreeNode* T = S->getNextSibling();
        const int position = S->AbsoluteIndex();
        element(position);
        element(lastDescendant(S)->AbsoluteIndex());
        element(T->AbsoluteIndex());
        element(lastDescendant(T)->AbsoluteIndex());
        if (position > 0)
            element(S->GetPrev()->AbsoluteIndex());
        break;
    }
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    seenByWalks = seenByWalks + seen;
    return ms;
}

// ---- The floor -------------------------------------------------------------------------
//
// What any program that keeps these records and makes these walks must do for a command, done the
// careful way: the same lookups, each a walk of its own, over plain nodes and records laid side by
// side in storage of their own in the order a fresh tree is walked, as the program's pools lay its
// own; the same changes to the list and the tree, a moved entry's nodes rebuilt in its new place;
// then the repaint of a view that draws the rows in sight. Its records are the program's own
// records, texts and all, from their own pool in this process: the same records, laid as carefully
// as the program lays them. Its nodes are the least a walk can read: first child, next
// sibling, parent, 24 bytes; what a change needs besides lies in a side array of its own.

struct FloorNode {
    FloorNode* firstChild = nullptr;
    FloorNode* next = nullptr;
    FloorNode* parent = nullptr;
};
static_assert(sizeof(FloorNode) == 24, "a walk reads 24 bytes a node");

struct FloorSide {
    FloorNode* prev = nullptr;
    FloorNode* lastChild = nullptr;
    // The label its row shows, a copy of its record's first text, as the program's node keeps.
    String label;
    // Whether the node shows its children when it shows, as the program's view knows it.
    bool open = false;
};

class FloorTree {
public:
    // Room for room nodes at most, in one block, cut in the order they are made; a node freed
    // is the next one made.
    explicit FloorTree(std::size_t room) : nodes_(room), sides_(room) {}
    FloorTree(const FloorTree&) = delete;
    FloorTree& operator=(const FloorTree&) = delete;

    FloorNode* first() const { return first_; }
    FloorSide& side(const FloorNode* node) { return sides_[std::size_t(node - nodes_.data())]; }
    const FloorSide& side(const FloorNode* node) const {
        return sides_[std::size_t(node - nodes_.data())];
    }

    // A new node under parent (the top level for none), just before `before`, last for none.
    FloorNode* insert(FloorNode* parent, FloorNode* before, const String& label) {
        FloorNode* node = make();
        side(node).label = label;
        FloorNode*& firstChild = parent ? parent->firstChild : first_;
        FloorNode*& lastChild = parent ? side(parent).lastChild : last_;
        node->parent = parent;
        node->next = before;
        FloorNode* prev = before ? side(before).prev : lastChild;
        side(node).prev = prev;
        (prev ? prev->next : firstChild) = node;
        (before ? side(before).prev : lastChild) = node;
        return node;
    }
    // Frees node and its subtree, one node a step, deepest first.
    void remove(FloorNode* node) {
        unlink(node);
        for (FloorNode* at = node; at;) {
            if (FloorNode* child = side(at).lastChild) {
                unlink(child);
                at = child;
                continue;
            }
            FloorNode* up = at == node ? nullptr : at->parent;
            release(at);
            at = up;
        }
    }
    // Makes the children of source again under target, with their subtrees, in order: the
    // structure of a moved entry rebuilt in its new place.
    void copyChildren(const FloorNode* source, FloorNode* target) {
        const FloorNode* from = source->firstChild;
        FloorNode* to = target;
        while (from) {
            FloorNode* made = insert(to, nullptr, side(from).label);
            if (from->firstChild) {
                from = from->firstChild;
                to = made;
                continue;
            }
            while (from != source && !from->next) {
                from = from->parent;
                to = to->parent;
            }
            from = from == source ? nullptr : from->next;
        }
    }

    // The handler's lookups, each a walk of its own.
    int position(const FloorNode* target) const { return plainPosition(first_, target); }
    FloorNode* lastDescendant(FloorNode* node) const {
        while (node->firstChild)
            node = side(node).lastChild;
        return node;
    }
    FloorNode* previous(FloorNode* node) const {
        FloorNode* prev = side(node).prev;
        return prev ? lastDescendant(prev) : node->parent;
    }
    bool shows(const FloorNode* node) const {
        for (node = node->parent; node; node = node->parent) {
            if (!side(node).open)
                return false;
        }
        return true;
    }
    // The rows node and the shown part of its subtree take, node's own included.
    int shownRows(const FloorNode* top) const {
        int rows = 0;
        for (const FloorNode* node = top; node;) {
            ++rows;
            if (node->firstChild && side(node).open) {
                node = node->firstChild;
                continue;
            }
            while (node != top && !node->next)
                node = node->parent;
            node = node == top ? nullptr : node->next;
        }
        return rows;
    }
    // The rows that show after and before a shown node's, or none.
    const FloorNode* rowBelow(const FloorNode* node) const {
        if (node->firstChild && side(node).open)
            return node->firstChild;
        while (node && !node->next)
            node = node->parent;
        return node ? node->next : nullptr;
    }
    const FloorNode* rowAbove(const FloorNode* node) const {
        const FloorNode* prev = side(node).prev;
        if (!prev)
            return node->parent;
        while (prev->firstChild && side(prev).open)
            prev = side(prev).lastChild;
        return prev;
    }
    static int depth(const FloorNode* node) {
        int ancestors = 0;
        for (node = node->parent; node; node = node->parent)
            ++ancestors;
        return ancestors;
    }
    // The node after node in pre-order, or none.
    static FloorNode* following(FloorNode* node) {
        if (node->firstChild)
            return node->firstChild;
        for (; node; node = node->parent) {
            if (node->next)
                return node->next;
        }
        return nullptr;
    }

private:
    FloorNode* make() {
        if (FloorNode* node = free_) {
            free_ = node->next;
            *node = FloorNode{};
            side(node) = FloorSide{};
            return node;
        }
        if (used_ == nodes_.size())
            qFatal("the floor's tree has no room left");
        return &nodes_[used_++];
    }
    void release(FloorNode* node) {
        node->next = free_;
        free_ = node;
    }
    void unlink(FloorNode* node) {
        FloorNode* parent = node->parent;
        FloorNode*& firstChild = parent ? parent->firstChild : first_;
        FloorNode*& lastChild = parent ? side(parent).lastChild : last_;
        FloorNode* prev = side(node).prev;
        (prev ? prev->next : firstChild) = node->next;
        (node->next ? side(node->next).prev : lastChild) = prev;
        node->next = nullptr;
        side(node).prev = nullptr;
    }

    std::vector<FloorNode> nodes_;
    std::vector<FloorSide> sides_;
    std::size_t used_ = 0;
    FloorNode* free_ = nullptr;
    FloorNode* first_ = nullptr;
    FloorNode* last_ = nullptr;
};

// The floor's records: the least that holds an entry's six texts and its link, its next record
// and six 32-bit handles into text storage of its own, 32 bytes, two to a cache line; the
// records side by side in one block in the order a fresh tree is walked, one freed the next
// made. Its texts are its own too: each a string of its own, found by its handle.
struct FloorRecord {
    FloorRecord* next = nullptr;
    std::uint32_t text[6] = {};
};
static_assert(sizeof(FloorRecord) == 32, "a record of 32 bytes");

class FloorTexts {
public:
    std::uint32_t make(const std::u16string& text) {
        if (text.empty())
            return 0;
        if (free_.empty()) {
            texts_.push_back(text);
            return std::uint32_t(texts_.size());
        }
        const std::uint32_t handle = free_.back();
        free_.pop_back();
        texts_[handle - 1] = text;
        return handle;
    }
    void release(std::uint32_t handle) {
        if (!handle)
            return;
        texts_[handle - 1].clear();
        free_.push_back(handle);
    }
    const std::u16string& at(std::uint32_t handle) const {
        static const std::u16string none;
        return handle ? texts_[handle - 1] : none;
    }

private:
    std::vector<std::u16string> texts_;
    std::vector<std::uint32_t> free_;
};

class FloorRecords {
public:
    explicit FloorRecords(std::size_t room) : records_(room) {}
    FloorRecords(const FloorRecords&) = delete;
    FloorRecords& operator=(const FloorRecords&) = delete;

    FloorRecord* make() {
        if (FloorRecord* record = free_) {
            free_ = record->next;
            *record = FloorRecord{};
            return record;
        }
        if (used_ == records_.size())
            qFatal("the floor's records have no room left");
        return &records_[used_++];
    }
    // A copy of a record, its texts copied too.
    FloorRecord* copy(const FloorRecord& from) {
        FloorRecord* record = make();
        for (std::size_t i = 0; i < std::size(from.text); ++i)
            record->text[i] = texts.make(texts.at(from.text[i]));
        return record;
    }
    void release(FloorRecord* record) {
        for (const std::uint32_t text : record->text)
            texts.release(text);
        record->next = free_;
        free_ = record;
    }

    FloorTexts texts;

private:
    std::vector<FloorRecord> records_;
    std::size_t used_ = 0;
    FloorRecord* free_ = nullptr;
};

// The floor's view: the rows the program's view shows, from a top row on, as many as the view is
// high, each drawn as the program's rows are drawn: the lines of the ancestors that run on past
// it, its own line and, for a node with children, its box, and its label where it falls inside
// the view; and the scroll bar a view of these rows needs, its range following the rows after
// every change, as any view of them must. Like the program's view, it comes to the case's entry
// when it is chosen, the entry then on the last whole row, and stays there while the cases run.
class FloorView : public QAbstractScrollArea {
public:
    FloorView(QWidget* parent, const FloorTree& tree) : QAbstractScrollArea(parent), tree_(tree) {
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
    }
    void rowsChanged(int rows) {
        verticalScrollBar()->setRange(0, std::max(rows - fitting(), 0));
        verticalScrollBar()->setPageStep(fitting());
        viewport()->update();
    }
    // Brings a shown node into sight, on the last whole row, should it lie outside; finding its
    // row then counts the rows before it, once for a case, before its runs.
    void showRow(const FloorNode* node) {
        const FloorNode* row = top();
        for (int i = 0; row && i < fitting(); ++i, row = tree_.rowBelow(row)) {
            if (row == node)
                return;
        }
        int wanted = 0;
        for (const FloorNode* r = tree_.first(); r != node; r = tree_.rowBelow(r))
            ++wanted;
        const bool below = wanted > topRow_;
        top_ = node;
        topRow_ = wanted;
        for (int i = 1; below && i < fitting() && tree_.rowAbove(top_); ++i, --topRow_)
            top_ = tree_.rowAbove(top_);
        verticalScrollBar()->setValue(topRow_);
        viewport()->update();
    }
    // A shown node is about to go, or to be made again as `now`: the top row follows. A node
    // that goes gives the top to the row below it, or, with none, to the row above.
    void replacing(const FloorNode* node, const FloorNode* now) {
        if (node != top_)
            return;
        top_ = now ? now : tree_.rowBelow(node);
        if (!top_) {
            top_ = tree_.rowAbove(node);
            --topRow_;
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const FloorNode* node = top();
        if (!node)
            return;
        QPainter painter(viewport());
        const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
        const QBrush dots(grey, Qt::Dense4Pattern);
        const int width = viewport()->width();
        const int columns = width / indent + 1;
        // Whether each level's line runs on past the row: at first, the top row's ancestors';
        // every later row shares its ancestors with the row before but for its own level.
        int depth = FloorTree::depth(node);
        goesOn_.assign(std::size_t(columns), false);
        int level = depth - 1;
        for (const FloorNode* a = node->parent; a; a = a->parent, --level) {
            if (level < columns)
                goesOn_[std::size_t(level)] = a->next != nullptr;
        }
        for (int y = 0; node && y < viewport()->height(); y += rowHeight) {
            if (depth < columns)
                goesOn_[std::size_t(depth)] = node->next != nullptr;
            for (int l = std::min(depth - 1, columns - 1); l >= 0; --l) {
                if (goesOn_[std::size_t(l)])
                    painter.fillRect(l * indent + 9, y, 1, rowHeight, dots);
            }
            const int x = indent * depth;
            if (x < width) {
                const bool joined = node->parent || tree_.side(node).prev;
                const int lineTop = joined ? y : y + 8;
                const int lineEnd = node->next ? y + rowHeight : y + 9;
                painter.fillRect(x + 9, lineTop, 1, lineEnd - lineTop, dots);
                painter.fillRect(x + 10, y + 8, 9, 1, dots);
                if (node->firstChild) {
                    painter.drawLine(x + 7, y + 8, x + 11, y + 8);
                    painter.setPen(grey);
                    painter.drawRect(x + 5, y + 4, 8, 8);
                    painter.setPen(palette().color(QPalette::Text));
                }
            }
            if (x + indent < width) {
                const String& text = tree_.side(node).label;
                painter.drawText(QRect(x + indent + 2, y, width - x - indent - 2, rowHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 QString::fromUtf16(text.data(), qsizetype(text.size())));
            }
            // The row below, as rowBelow finds it, its depth kept along the way.
            if (node->firstChild && tree_.side(node).open) {
                node = node->firstChild;
                ++depth;
                continue;
            }
            while (node && !node->next) {
                node = node->parent;
                --depth;
            }
            node = node ? node->next : nullptr;
        }
    }

private:
    static constexpr int rowHeight = 16;
    static constexpr int indent = 19;
    int fitting() const { return viewport()->height() / rowHeight; }
    const FloorNode* top() const { return top_ ? top_ : tree_.first(); }
    const FloorTree& tree_;
    // The row at the top, the first node while no case's entry has been chosen.
    const FloorNode* top_ = nullptr;
    int topRow_ = 0;
    std::vector<char> goesOn_;
};

// The floor's window: the program's window as any program must show it, filled as the
// program's is, its controls plain Qt widgets made from the program's form description, each
// at its place with its caption, in the window's font; the tree's place holds the floor's view.
// Every button clicks the fixture's command, and an Add reads the edit boxes and the check box as
// the program's does.
struct FloorFixture {
    FormWindow window;
    FloorView* view = nullptr;
    std::vector<QLineEdit*> edits;
    QCheckBox* subItem = nullptr;
    Place place;
    FloorTree tree;
    FloorRecords records;
    FloorRecord* head = nullptr;
    // The rows that show: the top level, and the nodes beneath the case's container, which
    // the program's selection opens, with its ancestors.
    int rows = 0;
    FloorNode* container = nullptr;
    std::function<void()> command;

    FloorFixture(const QString& shape, const Place& where, std::size_t room)
        : place(where), tree(room), records(room) {
        const TFormDescription<TForm1>& form = TForm1::Description;
        window.resize(form.ClientWidth, form.ClientHeight);
        window.setFont(formFont(QString::fromUtf16(form.FontName), form.FontPixelHeight));
        for (const TControlDescription<TForm1>& control : form.Controls)
            addControl(control);
        FloorRecord** link = &head;
        std::vector<FloorNode*> path;
        for (const ShapeEntry& entry : preorder(Shape::parse(shape))) {
            const auto depth = std::size_t(entry.depth);
            path.resize(depth);
            const QStringList texts = benchRecord(entry.label, entry.depth).split(u'|');
            const auto label = String(reinterpret_cast<const char16_t*>(texts[0].constData()),
                                      std::size_t(texts[0].size()));
            FloorNode* node = tree.insert(path.empty() ? nullptr : path.back(), nullptr, label);
            path.push_back(node);
            if (entry.label == place.container)
                container = node;
            FloorRecord* record = records.make();
            for (std::size_t i = 0; i < std::size(record->text); ++i)
                record->text[i] = records.texts.make(texts[qsizetype(i)].toStdU16String());
            *link = record;
            link = &record->next;
        }
        for (FloorNode* node = container; node; node = node->parent)
            tree.side(node).open = true;
        for (FloorNode* node = tree.first(); node; node = FloorTree::following(node))
            rows += tree.shows(node) ? 1 : 0;
        window.show();
        edits.front()->setFocus();
        view->rowsChanged(rows);
        settle();
    }
    ~FloorFixture() = default;
    FloorFixture(const FloorFixture&) = delete;
    FloorFixture& operator=(const FloorFixture&) = delete;

    FloorNode* child(int index) const {
        FloorNode* node = container ? container->firstChild : tree.first();
        for (; index > 0; --index)
            node = node->next;
        return node;
    }

    // The handler's list lookup: the record reached from head by following n links.
    FloorRecord* recordAt(int n) const {
        FloorRecord* record = head;
        for (; n > 0; --n)
            record = record->next;
        return record;
    }

    // The tree's shape as each node's count of children in pre-order, and the number of
    // records: what the cases and their undoing must leave as they found it.
    std::vector<int> signature() {
        std::vector<int> children;
        for (FloorNode* node = tree.first(); node; node = FloorTree::following(node)) {
            int count = 0;
            for (FloorNode* c = node->firstChild; c; c = c->next)
                ++count;
            children.push_back(count);
        }
        int count = 0;
        for (const FloorRecord* r = head; r; r = r->next)
            ++count;
        children.push_back(count);
        return children;
    }

    // The commands on S, each as the program's handler makes it: the lookups first, each a
    // walk of its own, then the list, then the tree, then the view.
    void add(FloorNode* S) {
        if (subItem->isChecked())
            addSubItem(S);
        else
            addSibling(S);
    }
    void addSibling(FloorNode* S) {
        FloorNode* T = S->next;
        FloorRecord* P =
            T ? recordAt(tree.position(T) - 1) : recordAt(tree.position(tree.lastDescendant(S)));
        FloorRecord* N = newRecord(P);
        FloorNode* made = tree.insert(S->parent, T, labelOf(*N));
        setDepth(*N, FloorTree::depth(made));
        rowsShownOrHidden(made, 1);
    }
    void addSubItem(FloorNode* S) {
        FloorRecord* P = recordAt(tree.position(tree.lastDescendant(S)));
        FloorRecord* N = newRecord(P);
        FloorNode* made = tree.insert(S, nullptr, labelOf(*N));
        setDepth(*N, FloorTree::depth(made));
        rowsShownOrHidden(made, 1);
    }
    void remove(FloorNode* S) {
        FloorRecord* Last = recordAt(tree.position(tree.lastDescendant(S)));
        const int position = tree.position(S);
        FloorRecord* First = recordAt(position);
        FloorRecord* Before = position > 0 ? recordAt(position - 1) : nullptr;
        FloorRecord* After = Last->next;
        for (FloorRecord* r = First; r != After;) {
            FloorRecord* next = r->next;
            records.release(r);
            r = next;
        }
        (Before ? Before->next : head) = After;
        rowsShownOrHidden(S, -tree.shownRows(S));
        view->replacing(S, nullptr);
        tree.remove(S);
    }
    // S changes places with its sibling before it; its nodes are made again there.
    void up(FloorNode* S) {
        FloorNode* R = tree.side(S).prev;
        FloorRecord* First = recordAt(tree.position(S));
        FloorRecord* Last = recordAt(tree.position(tree.lastDescendant(S)));
        const int rPosition = tree.position(R);
        FloorRecord* RFirst = recordAt(rPosition);
        FloorRecord* RLast = recordAt(tree.position(tree.previous(S)));
        FloorRecord*& intoR =
            rPosition > 0 ? recordAt(tree.position(tree.previous(R)))->next : head;
        intoR = First;
        RLast->next = Last->next;
        Last->next = RFirst;
        rebuild(S, R);
    }
    // S changes places with its sibling after it; its nodes are made again there.
    void down(FloorNode* S) {
        FloorNode* T = S->next;
        const int position = tree.position(S);
        FloorRecord* First = recordAt(position);
        FloorRecord* Last = recordAt(tree.position(tree.lastDescendant(S)));
        FloorRecord* TFirst = recordAt(tree.position(T));
        FloorRecord* TLast = recordAt(tree.position(tree.lastDescendant(T)));
        FloorRecord*& intoS = position > 0 ? recordAt(tree.position(tree.previous(S)))->next : head;
        intoS = TFirst;
        Last->next = TLast->next;
        TLast->next = First;
        rebuild(S, T->next);
    }

    // The lookups of a command on S alone, each a walk of its own, as describedWalks makes the
    // program's, and as the program's, made just before the click.
    void walks(Kind kind, FloorNode* S) {
        std::uintptr_t seen = 0;
        const auto element = [&](int n) { seen += reinterpret_cast<std::uintptr_t>(recordAt(n)); };
        switch (kind) {
        case Kind::AddSibling:
            element(S->next ? tree.position(S->next) - 1 : tree.position(tree.lastDescendant(S)));
            break;
        case Kind::AddSubItem:
            element(tree.position(tree.lastDescendant(S)));
            break;
        case Kind::Delete: {
            element(tree.position(tree.lastDescendant(S)));
            const int position = tree.position(S);
            element(position);
            if (position > 0)
                element(position - 1);
            break;
        }
        case Kind::Up: {
            FloorNode* R = tree.side(S).prev;
            element(tree.position(S));
            element(tree.position(tree.lastDescendant(S)));
            const int rPosition = tree.position(R);
            element(rPosition);
            element(tree.position(tree.previous(S)));
            if (rPosition > 0)
                element(tree.position(tree.previous(R)));
            break;
        }
        case Kind::Down: {
            FloorNode* T = S->next;
            const int position = tree.position(S);
            element(position);
            element(tree.position(tree.lastDescendant(S)));
            element(tree.position(T));
            element(tree.position(tree.lastDescendant(T)));
            if (position > 0)
                element(tree.position(tree.previous(S)));
            break;
        }
        }
        seenByWalks = seenByWalks + seen;
    }

    // A change of count rows at node's place: only rows that show change the view's.
    void rowsShownOrHidden(const FloorNode* node, int count) {
        if (tree.shows(node))
            rows += count;
        view->rowsChanged(rows);
    }

    FloorRecord* newRecord(FloorRecord* P) {
        FloorRecord* N = records.make();
        N->next = P->next;
        P->next = N;
        for (std::size_t i = 0; i < edits.size(); ++i)
            N->text[i] = records.texts.make(edits[i]->text().toStdU16String());
        return N;
    }
    // The label a record's node is made with, as the program makes it from its text1.
    String labelOf(const FloorRecord& record) const {
        const std::u16string& text = records.texts.at(record.text[0]);
        return String(text.data(), text.size());
    }
    void setDepth(FloorRecord& record, int depth) {
        records.texts.release(record.text[5]);
        record.text[5] = records.texts.make(QString::number(depth).toStdU16String());
    }

    QPushButton* button(const char16_t* name) const {
        return window.findChild<QPushButton*>(QString::fromUtf16(name));
    }

private:
    // The row's control: the tree's the floor's view, the others by the class their names
    // begin with.
    void addControl(const TControlDescription<TForm1>& control) {
        const QString name = QString::fromUtf16(control.Name);
        const QString caption = control.Caption ? QString::fromUtf16(control.Caption) : QString();
        QWidget* widget = nullptr;
        if (name.startsWith(u"TreeView")) {
            widget = view = new FloorView(&window, tree);
        } else if (name.startsWith(u"Edit")) {
            widget = edits.emplace_back(new QLineEdit(caption, &window));
        } else if (name.startsWith(u"CheckBox")) {
            widget = subItem = new QCheckBox(caption, &window);
        } else {
            auto* button = new QPushButton(caption, &window);
            QObject::connect(button, &QPushButton::clicked, [this] { command(); });
            widget = button;
        }
        widget->setObjectName(name);
        const TBounds& b = control.Bounds;
        widget->setGeometry(b.Left, b.Top, b.Width, b.Height);
    }

    // S's nodes made again just before `before`, under the same parent, then S's deleted.
    void rebuild(FloorNode* S, FloorNode* before) {
        FloorNode* made = tree.insert(S->parent, before, tree.side(S).label);
        tree.copyChildren(S, made);
        // The rows made again show as the ones they replace did: as many, in another order.
        view->replacing(S, made);
        tree.remove(S);
        view->rowsChanged(rows);
    }
};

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

// The floor aged through its own commands, each on the node a walk found.
struct FloorAging {
    FloorFixture& f;
    std::vector<FloorNode*> kept;
    std::vector<FloorNode*> specials;
    int entries = 0;

    explicit FloorAging(FloorFixture& fixture) : f(fixture) {
        for (int leaf : f.place.leaves) {
            for (int i = -1; i <= 2; ++i)
                kept.push_back(f.child(leaf + i));
            specials.push_back(kept.end()[-2]);
        }
        for (FloorNode* node = f.tree.first(); node; node = FloorTree::following(node))
            ++entries;
    }
    int count() const { return entries; }
    FloorNode* at(int position) const {
        FloorNode* node = f.tree.first();
        for (; position > 0; --position)
            node = FloorTree::following(node);
        return node;
    }
    static bool holds(const FloorNode* top, const FloorNode* node) {
        for (; node; node = node->parent) {
            if (node == top)
                return true;
        }
        return false;
    }
    bool guarded(FloorNode* node) const {
        return std::find(kept.begin(), kept.end(), node) != kept.end() ||
               std::any_of(specials.begin(), specials.end(),
                           [node](FloorNode* S) { return holds(S, node); }) ||
               (f.container && holds(node, f.container));
    }
    static bool subtreeAtMost(FloorNode* node, int most) {
        return atMost(node, most, [](FloorNode* n, std::vector<FloorNode*>& out) {
            for (FloorNode* child = n->firstChild; child; child = child->next)
                out.push_back(child);
        });
    }
    static int sizeOf(FloorNode* top) {
        int size = 0;
        atMost(top, std::numeric_limits<int>::max(),
               [&size](FloorNode* n, std::vector<FloorNode*>& out) {
                   ++size;
                   for (FloorNode* child = n->firstChild; child; child = child->next)
                       out.push_back(child);
               });
        return size;
    }
    FloorNode* previous(FloorNode* node) const { return f.tree.side(node).prev; }
    static FloorNode* following(FloorNode* node) { return node->next; }
    void apply(FloorNode* node, Kind kind) {
        switch (kind) {
        case Kind::AddSibling:
            f.addSibling(node);
            ++entries;
            break;
        case Kind::AddSubItem:
            f.addSubItem(node);
            ++entries;
            break;
        case Kind::Delete:
            entries -= sizeOf(node);
            f.remove(node);
            break;
        case Kind::Up:
            f.up(node);
            break;
        case Kind::Down:
            f.down(node);
            break;
        }
    }
    // A rebuilt node is another node: each slot's leaf is found again by its neighbours, which
    // the commands never move.
    void findPlace() {
        for (std::size_t k = 0; k < f.place.leaves.size(); ++k) {
            int index = 0;
            for (FloorNode* node = f.tree.side(kept[4 * k + 1]).prev; node;
                 node = f.tree.side(node).prev)
                ++index;
            f.place.leaves[k] = index;
        }
    }
};

// The program: one timed click, with its described walks timed alone just before, then its
// untimed undo through the program's handlers, with no click: the focus stays on the button
// the case clicks, as it does on the floor's.
struct Timing {
    double command;
    double walks;
};

Timing runProgram(ProgramFixture& f, const Case& c) {
    const int at = targetIndex(c, f.place);
    TForm1& form = *f.window.operator->();
    switch (c.kind) {
    case Kind::AddSibling: {
        f.prepare(f.child(at), false);
        const double walks = describedWalks(form, c.kind, f.child(at));
        const double ms = f.press(form.Button1);
        f.prepare(f.child(at + 1), false);
        form.Button2Click(nullptr);
        return {ms, walks};
    }
    case Kind::AddSubItem: {
        TTreeNode* target = f.child(at);
        f.prepare(target, true);
        const double walks = describedWalks(form, c.kind, target);
        const double ms = f.press(form.Button1);
        f.prepare(target->GetLastChild(), false);
        form.Button2Click(nullptr);
        target->Collapse(false);
        return {ms, walks};
    }
    case Kind::Delete: {
        TTreeNode* target = f.child(at);
        int children = 0;
        for (TTreeNode* child = target->getFirstChild(); child; child = child->getNextSibling())
            ++children;
        f.prepare(target, false);
        const double walks = describedWalks(form, c.kind, target);
        const double ms = f.press(form.Button2);
        // Put it back: an Add after the previous sibling, then its children made straight
        // through the layer and the list.
        f.prepare(f.child(at - 1), false);
        form.Button1Click(nullptr);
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
        return {ms, walks};
    }
    case Kind::Up:
    case Kind::Down: {
        const bool up = c.kind == Kind::Up;
        f.prepare(f.child(at), false);
        const double walks = describedWalks(form, c.kind, f.child(at));
        const double ms = f.press(up ? form.Button3 : form.Button4);
        // The moved entry now sits one place away; moving it back restores the tree.
        f.prepare(f.child(up ? at - 1 : at + 1), false);
        up ? form.Button4Click(nullptr) : form.Button3Click(nullptr);
        settle();
        return {ms, walks};
    }
    }
    return {0, 0};
}

// The floor: its command's lookups alone, untimed, then one timed click whose handler makes the
// command on the case's node, found before the click as the program's selection is; then the
// untimed undo. The program's walks are timed alone just before its click; the floor makes the
// same lookups there, so that each click finds the caches as its subject's walks left them, not
// as the other processes' turns did.
double runFloor(FloorFixture& f, const Case& c) {
    const int at = targetIndex(c, f.place);
    FloorNode* S = f.child(at);
    f.view->showRow(S);
    f.subItem->setChecked(c.kind == Kind::AddSubItem);
    settle();
    std::function<void()> undo;
    switch (c.kind) {
    case Kind::AddSibling:
        f.command = [&] { f.add(S); };
        undo = [&] { f.remove(S->next); };
        break;
    case Kind::AddSubItem:
        f.command = [&] { f.add(S); };
        undo = [&] { f.remove(f.tree.side(S).lastChild); };
        break;
    case Kind::Delete: {
        int size = 0;
        for (FloorNode* n = S->firstChild; n; n = n->next)
            ++size;
        f.command = [&] { f.remove(S); };
        // Put back as the program's run puts it back, its records holding the same texts: an
        // Add, then the children, each record a copy of the Add's with a label and depth.
        undo = [&, size] {
            FloorNode* made =
                f.tree.insert(f.container, f.child(at), fromQString(f.edits[0]->text()));
            FloorRecord* N = f.newRecord(f.recordAt(f.tree.position(made) - 1));
            f.setDepth(*N, FloorTree::depth(made));
            const FloorRecord& added = *N;
            for (int i = 0; i < size; ++i) {
                FloorNode* child = f.tree.insert(made, nullptr, u"s");
                FloorRecord* C = f.records.copy(added);
                f.records.texts.release(C->text[0]);
                C->text[0] = f.records.texts.make(u"s");
                f.setDepth(*C, FloorTree::depth(child));
                C->next = N->next;
                N = N->next = C;
            }
            f.rowsShownOrHidden(made, f.tree.shownRows(made));
        };
        break;
    }
    case Kind::Up:
        f.command = [&] { f.up(S); };
        undo = [&] { f.down(f.child(at - 1)); };
        break;
    case Kind::Down:
        f.command = [&] { f.down(S); };
        undo = [&] { f.up(f.child(at + 1)); };
        break;
    }
    f.walks(c.kind, S);
    const double ms = clickAndSettle(f.button(buttonNames[std::size_t(c.kind)]));
    undo();
    settle();
    return ms;
}

// The floor's own cost of one step of a position walk: its last node's position, a walk over
// every node, in ns a step.
double floorStep(FloorFixture& f) {
    FloorNode* last = f.tree.first();
    int count = 1;
    for (FloorNode* node = FloorTree::following(last); node; node = FloorTree::following(node)) {
        last = node;
        ++count;
    }
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const int steps = f.tree.position(last);
        const double ns = double(timer.nsecsElapsed());
        if (steps != count - 1)
            qFatal("the floor's walk took %d steps, not %d", steps, count - 1);
        best = std::min(best, ns / steps);
    }
    return best;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

enum class Subject { Program, Floor };
const char* const subjectNames[] = {"program", "floor"};

// Two figures a case: the program's command and its walks alone; the floor's command and the
// cost of one step of its walk.
using Figures = std::array<double, 2>;

// Where a process started by Apart (below) waits for its turn: it says when its tree is made,
// and waits for the word to go before each run; alone, a process never waits. Taking turns,
// every process times its runs on the same core, the last it may run on: processors of a
// shared machine differ, and a process that runs on a slow one is slow from start to end.
// Until all of a batch are ready, one that is ready walks its tree and list again and again
// instead of waiting idle: on this machine a process left idle for minutes walked its memory
// two to three times as slowly afterwards, for as long as it was timed (aged chain of
// 1,000,000 entries: a case 10.1 ms after 150 s idle, 3.3 ms after 1 s), and the trees of
// 200,000 entries are made long before those of 1,000,000.
struct Turns {
    bool taken = false;

    // keepInUse walks what the cases walk, untimed.
    void ready(const std::function<void()>& keepInUse) const {
        if (!taken)
            return;
        say("ready");
        pollfd input{0, POLLIN, 0};
        do
            keepInUse();
        while (poll(&input, 1, 0) == 0);
        awaitLine();
        runOnLastCore();
        say("started");
    }
    void begin() const {
        if (taken)
            awaitLine();
    }
    void end() const { say("done"); }

private:
    static void runOnLastCore() {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        std::size_t last = CPU_SETSIZE - 1;
        while (last > 0 && !CPU_ISSET(last, &allowed))
            --last;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(last, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    static void awaitLine() {
        char word[8];
        if (!std::fgets(word, sizeof word, stdin))
            std::exit(1);
    }
    void say(const char* word) const {
        if (!taken)
            return;
        std::printf("%s\n", word);
        std::fflush(stdout);
    }
};

// Times cases of one shape on one subject in this process, one after another, each after the
// last one's undo, and returns the medians of each case's runs, each run just after an untimed
// one that warms the caches. Aged, the subject first makes the random commands (agingCommands).
std::vector<Figures> measure(Layout layout, int size, int runs,
                             const std::vector<std::size_t>& caseIndices, Subject subject,
                             bool aged, const Turns& turns) {
    std::vector<int> specialSizes;
    for (std::size_t index : caseIndices) {
        const int specialSize = specialSizeOf(cases[index]);
        if (std::find(specialSizes.begin(), specialSizes.end(), specialSize) == specialSizes.end())
            specialSizes.push_back(specialSize);
    }
    const auto [shape, place] = shapeOf(layout, size, specialSizes);
    std::vector<Figures> medians;
    if (subject == Subject::Program) {
        ProgramFixture fixture(shape, place);
        if (aged) {
            ProgramAging aging(fixture);
            age(aging);
        }
        turns.ready([&fixture] {
            std::uintptr_t seen = 0;
            for (TTreeNode* node = fixture.window.nodes().GetFirstNode(); node;
                 node = node->GetNext())
                seen += reinterpret_cast<std::uintptr_t>(node);
            for (const z* record = head; record; record = record->next)
                seen += reinterpret_cast<std::uintptr_t>(record);
            seenByWalks = seenByWalks + seen;
        });
        for (std::size_t index : caseIndices) {
            const Case& c = cases[index];
            std::vector<double> commands;
            std::vector<double> walks;
            for (int i = 0; i < runs; ++i) {
                turns.begin();
                runProgram(fixture, c);
                const Timing timing = runProgram(fixture, c);
                turns.end();
                commands.push_back(timing.command);
                walks.push_back(timing.walks);
            }
            const QString violation = invariantViolation(*fixture.window->TreeView1);
            if (!violation.isEmpty())
                qFatal("%s left the list broken: %s", c.name, qPrintable(violation));
            medians.push_back({median(commands), median(walks)});
        }
        return medians;
    }
    FloorFixture fixture(shape, place, std::size_t(size) + agingCommands + 10000);
    if (aged) {
        FloorAging aging(fixture);
        age(aging);
    }
    turns.ready([&fixture] {
        std::uintptr_t seen = 0;
        for (FloorNode* node = fixture.tree.first(); node; node = FloorTree::following(node))
            seen += reinterpret_cast<std::uintptr_t>(node);
        for (const FloorRecord* record = fixture.head; record; record = record->next)
            seen += reinterpret_cast<std::uintptr_t>(record);
        seenByWalks = seenByWalks + seen;
    });
    const std::vector<int> before = fixture.signature();
    for (std::size_t index : caseIndices) {
        const Case& c = cases[index];
        std::vector<double> commands;
        for (int i = 0; i < runs; ++i) {
            turns.begin();
            runFloor(fixture, c);
            commands.push_back(runFloor(fixture, c));
            turns.end();
        }
        if (fixture.signature() != before)
            qFatal("%s left the floor's tree or list changed", c.name);
        medians.push_back({median(commands), floorStep(fixture)});
    }
    return medians;
}

// Each subject runs a case in this many processes, in turn with the other subject, and the
// median of their medians counts, the lowest beside it: on a shared machine a process can land
// on a processor that runs it several times as slow from start to end.
const int processesPerSubject = 5;

// This program run again for cases of one shape, a subject and a size, so that each starts
// from a fresh process: what one measurement leaves in the heap changes the next one's figures.
// The processes of a batch make their trees (and age them) side by side, each on a core of its
// own, which takes most of their time; then they take turns run by run, one running while
// the others wait, so that every process's runs share the same minutes.
class Apart {
public:
    Apart(bool aged, const char* layoutName, int size, const char* runs,
          const std::vector<std::size_t>& caseIndices, Subject subject)
        : cases_(caseIndices.size()) {
        QStringList indices;
        for (std::size_t index : caseIndices)
            indices << QString::number(index);
        what_ = QStringLiteral("%1 on %2").arg(indices.join(u','), subjectNames[int(subject)]);
        QStringList arguments;
        if (aged)
            arguments << "--aged";
        arguments << "--turns" << layoutName << QString::number(size) << runs
                  << subjectNames[int(subject)] << indices.join(u',');
        child_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child_.start(QCoreApplication::applicationFilePath(), arguments);
    }
    ~Apart() {
        child_.kill();
        child_.waitForFinished(-1);
    }
    Apart(const Apart&) = delete;
    Apart& operator=(const Apart&) = delete;

    // Waits for the tree to be made, as long as that takes.
    void waitUntilReady() { awaitWord("ready"); }
    // Ends the walks of a ready process, and waits until it waits for its first run.
    void start() {
        child_.write("start\n");
        awaitWord("started");
    }
    // Lets the process make its next run, and waits until it is made.
    void run() {
        child_.write("go\n");
        awaitWord("done");
    }
    // The figures of a process whose runs are all made.
    std::vector<Figures> figures() {
        child_.closeWriteChannel();
        if (!child_.waitForFinished(-1) || child_.exitStatus() != QProcess::NormalExit ||
            child_.exitCode() != 0)
            qFatal("measuring %s failed", qPrintable(what_));
        std::vector<Figures> medians;
        for (const QByteArray& line : child_.readAllStandardOutput().trimmed().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() == 2)
                medians.push_back({fields[0].toDouble(), fields[1].toDouble()});
        }
        if (medians.size() != cases_)
            qFatal("measuring %s gave %zu figures", qPrintable(what_), medians.size());
        return medians;
    }

private:
    void awaitWord(const char* word) {
        while (!child_.canReadLine()) {
            if (!child_.waitForReadyRead(-1))
                qFatal("measuring %s ended before it said %s", qPrintable(what_), word);
        }
        if (child_.readLine().trimmed() != word)
            qFatal("measuring %s said something else than %s", qPrintable(what_), word);
    }

    QProcess child_;
    QString what_;
    std::size_t cases_;
};

// Every process's median of each figure, for each subject: of each case of a batch, at each
// size.
using PerProcess = std::array<std::array<std::vector<double>, 2>, std::size(subjectNames)>;

// Measures a batch of cases at every size on both subjects, each in processes of its own
// (processesPerSubject), the processes taking turns (Apart).
std::vector<std::vector<PerProcess>> measureInTurns(bool aged, const char* layoutName,
                                                    const std::vector<int>& sizes, const char* runs,
                                                    const std::vector<std::size_t>& batch) {
    // At most one process a core, one left for the rest of the machine, and whole rounds, so
    // that every size and subject takes its turns beside the others.
    const std::size_t roundSize = sizes.size() * std::size(subjectNames);
    const std::size_t cores = std::size_t(std::max(1, QThread::idealThreadCount() - 1));
    const std::size_t atOnce = std::max(std::size_t(1), cores / roundSize) * roundSize;
    std::vector<std::vector<PerProcess>> figures(batch.size(),
                                                 std::vector<PerProcess>(sizes.size()));
    // The processes in the order they time: the subjects in turn, then the sizes, then the
    // rounds.
    struct Turn {
        std::size_t at;
        std::size_t subject;
    };
    std::vector<Turn> order;
    for (int round = 0; round < processesPerSubject; ++round) {
        for (std::size_t at = 0; at < sizes.size(); ++at) {
            for (std::size_t subject = 0; subject < std::size(subjectNames); ++subject)
                order.push_back({at, subject});
        }
    }
    const std::size_t runsEach = batch.size() * std::size_t(std::stoi(runs));
    for (std::size_t first = 0; first < order.size(); first += atOnce) {
        const std::size_t end = std::min(order.size(), first + atOnce);
        std::vector<std::unique_ptr<Apart>> processes;
        for (std::size_t t = first; t < end; ++t)
            processes.push_back(std::make_unique<Apart>(aged, layoutName, sizes[order[t].at], runs,
                                                        batch, Subject(order[t].subject)));
        for (const auto& process : processes)
            process->waitUntilReady();
        for (const auto& process : processes)
            process->start();
        for (std::size_t run = 0; run < runsEach; ++run) {
            for (const auto& process : processes)
                process->run();
        }
        for (std::size_t t = first; t < end; ++t) {
            const std::vector<Figures> medians = processes[t - first]->figures();
            for (std::size_t k = 0; k < batch.size(); ++k) {
                for (std::size_t f = 0; f < 2; ++f)
                    figures[k][order[t].at][order[t].subject][f].push_back(medians[k][f]);
            }
        }
    }
    return figures;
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
// shape, entries, the ms of the program's command and of its described walks alone, the ms of
// the floor's command, and the ns of one step of the floor's walk, each the median of its
// subject's processes' medians; then the lowest of the program's and of the floor's. Given
// `sizes` alone, it prints the bytes of a node's links and of a record, the program's and the
// floor's. The sizes of a case take turns with each other, as the subjects
// do, so that figures of one case come from the same minutes: this machine's speed changes
// from one quarter of an hour to the next.
// Given one size, a subject (program or floor) and a case's index instead, it measures that
// alone in this process and prints its two figures; given several cases (comma-separated
// indices), it measures them one after another on one tree with a slot for each, a line a case.
// With --aged first, the cases run after the random commands (agingCommands) on their subject,
// all of a shape and size in each process. With --turns (after --aged), a process that
// measures a subject alone prints "ready" once its tree is made, walks it until a line comes
// on its input, then prints "started"; before each run it waits for a line, printing "done"
// after it. Given `cases` alone, it prints the cases' names, one a line, in the order of their
// indices.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    auto flag = [&](const char* name) {
        const bool given = argc > 1 && std::string(argv[1]) == name;
        if (given) {
            --argc;
            ++argv;
        }
        return given;
    };
    const bool aged = flag("--aged");
    const Turns turns{flag("--turns")};
    if (argc == 2 && std::string(argv[1]) == "sizes") {
        std::printf("program\t%zu\t%zu\nfloor\t%zu\t%zu\n", sizeof(TTreeNode), sizeof(z),
                    sizeof(FloorNode), sizeof(FloorRecord));
        return 0;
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
        for (const Figures& figures :
             measure(layout, sizes[0], runs, caseIndices, subject, aged, turns))
            std::printf("%.4f\t%.4f\n", figures[0], figures[1]);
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
    const auto lowest = [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    };
    for (const std::vector<std::size_t>& batch : batches) {
        const std::vector<std::vector<PerProcess>> figures =
            measureInTurns(aged, argv[1], sizes, argv[3], batch);
        for (std::size_t k = 0; k < batch.size(); ++k) {
            for (std::size_t at = 0; at < sizes.size(); ++at) {
                const PerProcess& p = figures[k][at];
                std::printf("%s\t%s\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n",
                            cases[batch[k]].name, layoutName.c_str(), sizes[at], median(p[0][0]),
                            median(p[0][1]), median(p[1][0]), median(p[1][1]), lowest(p[0][0]),
                            lowest(p[1][0]));
            }
        }
        std::fflush(stdout);
    }
    return 0;
}
