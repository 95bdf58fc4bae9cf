// An independent account of what the window must hold after any sequence of commands.
#include "Reference.h"

#include "TestWindow.h"

#include <stdexcept>

namespace {

// The first edit text serves twice, as the label and as text1. The depth goes into the sixth text
// in decimal, so an entry made at depth 2 ends its record with "2".
ReferenceEntry entryFrom(const EditTexts& edits, int depth) {
    return {
        edits[0], {edits[0], edits[1], edits[2], edits[3], edits[4], QString::number(depth)}, {}};
}

// Pre-order: an entry is visited before its children. The visitor is passed by reference, so its
// counters and captured state carry through the whole recursion, which takes one call a level.
template <class Visit>
void walk(const std::vector<ReferenceEntry>& forest, int depth, Visit& visit) {
    for (const ReferenceEntry& entry : forest) {
        visit(entry, depth);
        walk(entry.children, depth + 1, visit);
    }
}

// For messages only. The cut to 40 units comes before the NULs are spelled out, so the result can
// run longer than 40, and the ellipsis goes by the size of the whole text.
QString show(const QString& text) {
    QString shown = text.left(40);
    shown.replace(QChar(0), QStringLiteral("\\0"));
    return '"' + shown + (text.size() > 40 ? "…\"" : "\"");
}

int sizeOf(const ReferenceEntry& entry) {
    int size = 1;
    for (const ReferenceEntry& child : entry.children)
        size += sizeOf(child);
    return size;
}

// A text of the layer or of a record, as Qt sees it, copying nothing.
template <class Text> QStringView viewOf(const Text& text) {
    return {reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())};
}

} // namespace

int Reference::count() const {
    int n = 0;
    auto visit = [&](const ReferenceEntry&, int) { ++n; };
    walk(roots_, 0, visit);
    return n;
}

// Finds an entry by counting in pre-order. In "A(B,C(D)),E" position 3 is D: index 0 among its
// siblings, depth 2, parent 2, previous -1. The place returned points into the vector that holds
// the entry, so it must not be used to reach entries once that vector, or one above it, has
// changed.
Reference::Place Reference::locate(int position) {
    int at = 0;
    auto find = [&](auto& self, std::vector<ReferenceEntry>& siblings, int depth, int parent,
                    Place& place) -> bool {
        int previous = -1;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            // Counted before the children are searched, which is what makes the numbering
            // pre-order.
            const int here = at++;
            if (here == position) {
                place = {&siblings, i, depth, here, parent, previous, sizeOf(siblings[i])};
                return true;
            }
            if (self(self, siblings[i].children, depth + 1, here, place))
                return true;
            // This is the sibling's own position, not that of its last descendant, which is where
            // the count stands by now.
            previous = here;
        }
        return false;
    };
    Place place{};
    if (position < 0 || !find(find, roots_, 0, -1, place))
        throw std::out_of_range("no entry at that position");
    return place;
}

// A new entry goes in after the selected one, as its last child or behind its whole subtree, so
// the selected position stays right without adjustment.
void Reference::add(bool subItem, const EditTexts& edits) {
    const int n = count();
    // In an empty tree the new entry is a top-level one whatever subItem says, and nothing becomes
    // selected.
    if (n == 0) {
        roots_.push_back(entryFrom(edits, 0));
        blank_ = false;
        return;
    }
    // With nothing selected, the last entry in pre-order is taken, however deep it lies, and it
    // stays selected afterwards.
    if (selected_ < 0)
        selected_ = n - 1;
    const Place S = locate(selected_);
    if (subItem)
        (*S.siblings)[S.index].children.push_back(entryFrom(edits, S.depth + 1));
    else
        S.siblings->insert(S.siblings->begin() + std::ptrdiff_t(S.index) + 1,
                           entryFrom(edits, S.depth));
}

void Reference::remove() {
    if (selected_ < 0)
        return;
    const Place S = locate(selected_);
    // Asked before the erase, which changes the number of siblings.
    const bool hasNext = S.index + 1 < S.siblings->size();
    S.siblings->erase(S.siblings->begin() + std::ptrdiff_t(S.index));
    blank_ = false;
    // The next sibling slides into the deleted node's place.
    selected_ = hasNext ? S.position : S.parent >= 0 ? S.parent : S.previous;
}

void Reference::moveUp() {
    if (selected_ < 0)
        return;
    // In "A(B,C(D)),E", moving E up finds A at previous 0. E has size 1 and no next sibling or
    // parent, so the selection goes to A, now at 0 + 1 = 1.
    const Place S = locate(selected_);
    if (S.index == 0)
        return;
    const bool hasNext = S.index + 1 < S.siblings->size();
    std::swap((*S.siblings)[S.index - 1], (*S.siblings)[S.index]);
    // The two runs swap places; what follows them stays where it was.
    selected_ = hasNext ? S.position + S.size : S.parent >= 0 ? S.parent : S.previous + S.size;
}

void Reference::moveDown() {
    if (selected_ < 0)
        return;
    const Place S = locate(selected_);
    if (S.index + 1 == S.siblings->size())
        return;
    // In "A(B,C(D))", moving B down from position 1 puts C at 1, D at 2 and B at 3, so position 1
    // now selects C.
    std::swap((*S.siblings)[S.index], (*S.siblings)[S.index + 1]);
    // The sibling passed now starts where the moved node did.
    selected_ = S.position;
}

// The record keeps its texts; only the label changes. A bad position throws before the selection
// is touched.
void Reference::rename(int position, const QString& label) {
    const Place place = locate(position);
    (*place.siblings)[place.index].label = label;
    selected_ = position;
}

void Reference::collapse(int position) {
    const Place place = locate(position);
    // A subtree fills the positions from its root up to position + size - 1. Collapsing C at 2
    // with size 2 takes the selection from 3, but leaves one at 4 alone.
    if (selected_ > position && selected_ < position + place.size)
        selected_ = position;
}

// Whole subtrees are skipped: in "A(B,C(D)),E" index 1 gives 4, the size of A's subtree.
int Reference::topLevelPosition(int index) const {
    int position = 0;
    for (int i = 0; i < index; ++i)
        position += sizeOf(roots_[std::size_t(i)]);
    return position;
}

// Only focus arriving from elsewhere selects a row. Once the tree has it, further calls change
// nothing until focusElsewhere().
void Reference::focusTree(bool selectsIfNoneSelected) {
    if (selectsIfNoneSelected && !treeFocused_ && selected_ < 0 && count() > 0)
        selected_ = 0;
    treeFocused_ = true;
}

QString Reference::mismatch(const TTreeView& view) const {
    // The bounded count comes first, since the walk below relies on a list that ends.
    const long length = listLength();
    if (length != liveRecords())
        return QStringLiteral("%1 records alive, %2 in the list").arg(liveRecords()).arg(length);

    const int n = count();
    if (view.Items->Count() != n)
        return QStringLiteral("%1 nodes, expected %2").arg(view.Items->Count()).arg(n);
    if (n == 0) {
        if (!blank_)
            return head ? QStringLiteral("records left in an emptied list") : QString();
        const bool isBlank = head && !head->next && head->text1.empty() && head->text2.empty() &&
                             head->text5.empty() && head->leveltext.empty();
        return isBlank ? QString() : QStringLiteral("the blank start-up element is gone");
    }
    if (length != n)
        return QStringLiteral("%1 records, expected %2").arg(length).arg(n);
    const TTreeNode* chosen = view.Selected();
    const int shown = chosen ? chosen->AbsoluteIndex() : -1;
    if (shown != selected_)
        return QStringLiteral("position %1 selected, expected %2").arg(shown).arg(selected_);

    QString problem;
    int position = 0;
    const TTreeNode* node = view.Items->GetFirstNode();
    const z* element = head;
    // The counts of nodes and records both equal n by now, so node and element are not null at any
    // entry visited. Depth and number of children, compared at each position, together settle the
    // tree's shape.
    auto visit = [&](const ReferenceEntry& entry, int depth) {
        if (!problem.isEmpty())
            return;
        const auto at = [&] { return QStringLiteral("at %1: ").arg(position); };
        // Compared in place: a check copies no text, so that thousands of them stay cheap.
        const QStringView texts[] = {viewOf(element->text1), viewOf(element->text2),
                                     viewOf(element->text3), viewOf(element->text4),
                                     viewOf(element->text5), viewOf(element->leveltext)};
        int children = 0;
        for (const TTreeNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            ++children;
        if (viewOf(node->Text()) != entry.label)
            problem = at() + "label " + show(toQ(node->Text())) + ", expected " + show(entry.label);
        else if (::depth(node) != depth || children != int(entry.children.size()))
            problem = at() + "the tree's shape differs";
        for (std::size_t i = 0; i < std::size(texts) && problem.isEmpty(); ++i) {
            if (texts[i] != entry.record[i])
                problem = at() + QStringLiteral("record text %1 is ").arg(i + 1) +
                          show(texts[i].toString()) + ", expected " + show(entry.record[i]);
        }
        node = node->GetNext();
        element = element->next;
        ++position;
    };
    walk(roots_, 0, visit);
    return problem;
}
