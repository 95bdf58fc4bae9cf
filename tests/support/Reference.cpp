// An independent account of what the window must hold after any sequence of commands.
#include "Reference.h"

#include "TestWindow.h"

#include <functional>
#include <stdexcept>

namespace {

ReferenceEntry entryFrom(const EditTexts& edits, int depth) {
    return {
        edits[0], {edits[0], edits[1], edits[2], edits[3], edits[4], QString::number(depth)}, {}};
}

template <class Visit>
void walk(const std::vector<ReferenceEntry>& forest, int depth, Visit& visit) {
    for (const ReferenceEntry& entry : forest) {
        visit(entry, depth);
        walk(entry.children, depth + 1, visit);
    }
}

QString show(const QString& text) {
    QString shown = text.left(40);
    shown.replace(QChar(0), QStringLiteral("\\0"));
    return '"' + shown + (text.size() > 40 ? "…\"" : "\"");
}

} // namespace

int Reference::count() const {
    int n = 0;
    auto visit = [&](const ReferenceEntry&, int) { ++n; };
    walk(roots_, 0, visit);
    return n;
}

Reference::Place Reference::locate(int position) {
    std::function<bool(std::vector<ReferenceEntry>&, int, Place&)> find =
        [&](std::vector<ReferenceEntry>& siblings, int depth, Place& place) {
            for (std::size_t i = 0; i < siblings.size(); ++i) {
                if (position-- == 0) {
                    place = {&siblings, i, depth};
                    return true;
                }
                if (find(siblings[i].children, depth + 1, place))
                    return true;
            }
            return false;
        };
    Place place{};
    if (!find(roots_, 0, place))
        throw std::out_of_range("no entry at that position");
    return place;
}

void Reference::add(int selected, bool subItem, const EditTexts& edits) {
    const int n = count();
    if (n == 0) {
        roots_.push_back(entryFrom(edits, 0));
        blank_ = false;
        return;
    }
    const Place S = locate(selected < 0 ? n - 1 : selected);
    if (subItem)
        (*S.siblings)[S.index].children.push_back(entryFrom(edits, S.depth + 1));
    else
        S.siblings->insert(S.siblings->begin() + std::ptrdiff_t(S.index) + 1,
                           entryFrom(edits, S.depth));
}

void Reference::remove(int selected) {
    if (selected < 0)
        return;
    const Place S = locate(selected);
    S.siblings->erase(S.siblings->begin() + std::ptrdiff_t(S.index));
    blank_ = false;
}

void Reference::moveUp(int selected) {
    if (selected < 0)
        return;
    const Place S = locate(selected);
    if (S.index > 0)
        std::swap((*S.siblings)[S.index - 1], (*S.siblings)[S.index]);
}

void Reference::moveDown(int selected) {
    if (selected < 0)
        return;
    const Place S = locate(selected);
    if (S.index + 1 < S.siblings->size())
        std::swap((*S.siblings)[S.index], (*S.siblings)[S.index + 1]);
}

void Reference::rename(int position, const QString& label) {
    const Place place = locate(position);
    (*place.siblings)[place.index].label = label;
}

QString Reference::mismatch(const TTreeView& view) const {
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

    QString problem;
    int position = 0;
    const TTreeNode* node = view.Items->GetFirstNode();
    const z* element = head;
    auto visit = [&](const ReferenceEntry& entry, int depth) {
        if (!problem.isEmpty())
            return;
        const QString at = QStringLiteral("at %1: ").arg(position);
        const std::array<String, 6> texts = {element->text1, element->text2, element->text3,
                                             element->text4, element->text5, element->leveltext};
        int children = 0;
        for (const TTreeNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            ++children;
        if (toQ(node->Text()) != entry.label)
            problem = at + "label " + show(toQ(node->Text())) + ", expected " + show(entry.label);
        else if (::depth(node) != depth || children != int(entry.children.size()))
            problem = at + "the tree's shape differs";
        for (std::size_t i = 0; i < texts.size() && problem.isEmpty(); ++i) {
            if (toQ(texts[i]) != entry.record[i])
                problem = at + QStringLiteral("record text %1 is ").arg(i + 1) +
                          show(toQ(texts[i])) + ", expected " + show(entry.record[i]);
        }
        node = node->GetNext();
        element = element->next;
        ++position;
    };
    walk(roots_, 0, visit);
    return problem;
}
