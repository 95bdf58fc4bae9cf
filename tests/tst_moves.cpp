// "Вверх" and "Вниз": the selected entry moves with its subtree among its siblings; the list
// is relinked, never copied, and the tree is rebuilt in the new place.
#include "DeepChain.h"
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "Shape.h"

#include "vcl/qt/TreeControl.h"
#include <QAbstractScrollArea>
#include <algorithm>
#include <map>
#include <optional>

// Builds a tree in the window, selects an entry by its label, clicks one of the two move buttons
// and compares the outcome with an expected shape. Trees are written as text: commas separate
// siblings and parentheses enclose children. The tree control and the linked list starting at the
// global head are checked separately, since the list holds the same entries in preorder. Record
// addresses and the live record count are taken before a click, because they are the baseline for
// what follows it.
class MovesTest : public WindowFixture {
    Q_OBJECT

private slots:

    void movesAmongSiblings_data();
    void movesAmongSiblings();
    void movedEntryShowsCollapsed();
    void aMoveExpandsNothing_data();
    void aMoveExpandsNothing();
    void labelEditedInPlaceTravels();
    void upThenDownRestores();
    void aDeepSubtreeMoves();

private:
    // Whatever is not "up" yields the down button, so a misspelled direction in a data row would
    // silently test the other move.
    TButton* button(const QString& direction) const {
        return direction == "up" ? (*window)->Button3 : (*window)->Button4;
    }
};

namespace {

// Labels must be unique within a tree, since a later record would replace an earlier one under the
// same key.
std::map<QString, const z*> recordsByLabel() {
    std::map<QString, const z*> out;
    for (const z* element = head; element; element = element->next)
        out[toQ(element->text1)] = element;
    return out;
}

std::vector<const z*> listOrder() {
    std::vector<const z*> out;
    for (const z* element = head; element; element = element->next)
        out.push_back(element);
    return out;
}

} // namespace

// clang-format off
void MovesTest::movesAmongSiblings_data() {
    // Where the move is impossible, the expected shape is the one built.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("after");

    const QString tree = "A(B,C(D)),E(F),G(H)";
    QTest::newRow("up on the first top-level node") << tree << "A" << "up" << tree;
    QTest::newRow("up on a first child") << tree << "B" << "up" << tree;
    QTest::newRow("up with nothing selected") << tree << "" << "up" << tree;
    QTest::newRow("up in the empty tree") << "" << "" << "up" << "";
    QTest::newRow("down on the last top-level node") << tree << "G" << "down" << tree;
    QTest::newRow("down on a last child") << tree << "C" << "down" << tree;
    QTest::newRow("down on an only child") << tree << "F" << "down" << tree;
    QTest::newRow("down with nothing selected") << tree << "" << "down" << tree;
    QTest::newRow("down in the empty tree") << "" << "" << "down" << "";
    // The list A B C D E F G H becomes E F A B C D G H: the run E F goes in front and head passes
    // from A to E.
    QTest::newRow("up on the second top-level node: its run becomes the head") << tree << "E" << "up" << "E(F),A(B,C(D)),G(H)";
    QTest::newRow("down on the next-to-last top-level node, the last with children") << tree << "E" << "down" << "A(B,C(D)),G(H),E(F)";
    QTest::newRow("down on the first top-level node: head moves to its sibling") << tree << "A" << "down" << "E(F),A(B,C(D)),G(H)";
    // G H comes to stand between D and E, so F becomes the last record and must end the list.
    QTest::newRow("up on the last top-level node: the run before it ends the list") << tree << "G" << "up" << "A(B,C(D)),G(H),E(F)";
    QTest::newRow("up on a last child with children") << tree << "C" << "up" << "A(C(D),B),E(F),G(H)";
    // B has to land behind D, the last record of C's subtree, not directly behind C: A B C D
    // becomes A C D B.
    QTest::newRow("down on a first child past a sibling with children") << tree << "B" << "down" << "A(C(D),B),E(F),G(H)";
    QTest::newRow("up with a deep subtree") << "A,B(C(D(E(F))),G)" << "B" << "up" << "B(C(D(E(F))),G),A";
    QTest::newRow("down with a deep subtree, deep inside the tree") << "R(A(B(C(D),E)),F(G))" << "A" << "down" << "R(F(G),A(B(C(D),E)))";
}
// clang-format on

void MovesTest::movesAmongSiblings() {
    QFETCH(QString, before);
    QFETCH(QString, selected);
    QFETCH(QString, direction);
    QFETCH(QString, after);

    if (!before.isEmpty())
        window->build(before);
    window->select(selected);
    // Must be collected before the click, as the comparison below needs the addresses from before
    // the move.
    const std::map<QString, const z*> records = recordsByLabel();
    const long live = z::live();

    TestWindow::click(button(direction));

    QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u'\n')));
    const QString violation = entriesViolation(*(*window)->TreeView1, after);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    // The same records, only relinked: same addresses, in the new order.
    std::vector<const z*> expected;
    // The preorder of the expected shape is the expected list order; at() throws if it names a
    // label that was not in the list before.
    for (const ShapeEntry& entry : preorder(Shape::parse(after)))
        expected.push_back(records.at(entry.label));
    if (!after.isEmpty())
        QVERIFY(listOrder() == expected);
    // Catches a record leaked or freed by the move, which the address comparison alone would not
    // show for one outside the list.
    QCOMPARE(z::live(), live);
    // A viewport left with updates switched off would no longer repaint after the move.
    QVERIFY(static_cast<QAbstractScrollArea*>((*window)->TreeView1->Widget())
                ->viewport()
                ->updatesEnabled());
}

void MovesTest::movedEntryShowsCollapsed() {
    window->build("A,B(C(D),E)");
    // Both parents are opened first, so that finding them collapsed afterwards is the move's doing
    // and not their initial state.
    for (const QString label : {"B", "C"})
        window->node(label)->Expand(false);
    window->select("B");
    TestWindow::click((*window)->Button3);

    QCOMPARE(treeShape(*(*window)->TreeView1), "B(C(D),E),A");
    for (TTreeNode* node = window->nodes().GetFirstNode(); node; node = node->GetNext())
        QVERIFY2(!node->Expanded(), qPrintable(toQ(node->Text())));
}

// The sibling a move passes has children, collapsed: it stays collapsed, as does every node.
void MovesTest::aMoveExpandsNothing_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("after");
    QTest::newRow("up past a sibling with children") << "E"
                                                     << "up"
                                                     << "E(F),A(B,C(D)),G";
    QTest::newRow("down past a sibling with children") << "A"
                                                       << "down"
                                                       << "E(F),A(B,C(D)),G";
}

void MovesTest::aMoveExpandsNothing() {
    QFETCH(QString, selected);
    QFETCH(QString, direction);
    QFETCH(QString, after);
    window->build("A(B,C(D)),E(F),G");
    window->select(selected);
    TestWindow::click(button(direction));

    QCOMPARE(treeShape(*(*window)->TreeView1), after);
    for (TTreeNode* node = window->nodes().GetFirstNode(); node; node = node->GetNext())
        QVERIFY2(!node->Expanded(), qPrintable(toQ(node->Text())));
    // Only E, A and G show; were A expanded, B and C would make it 5 rows.
    QCOMPARE(window->tree().shownRowCount(), 3);
}

void MovesTest::labelEditedInPlaceTravels() {
    window->build("A,B(C)");
    window->select("C");
    QWidget* tree = (*window)->TreeView1->Widget();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // Without an open editor the typed keys would go to the tree itself.
    QVERIFY(editor && editor != tree);
    QTest::keyClicks(editor, "renamed");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(treeShape(*(*window)->TreeView1), "A,B(renamed)");

    // Moves the parent, so the renamed node travels as part of the subtree and must not fall back
    // to "C".
    window->select("B");
    TestWindow::click((*window)->Button3);

    QCOMPARE(treeShape(*(*window)->TreeView1), "B(renamed),A");
    // The records keep what was typed into the edit boxes; only the label changed.
    QCOMPARE(records(),
             (QStringList{fixtureRecord("B", 0), fixtureRecord("C", 1), fixtureRecord("A", 0)}));
}

void MovesTest::upThenDownRestores() {
    const QString tree = "A(B,C(D)),E(F),G";
    window->build(tree);
    const std::vector<const z*> before = listOrder();
    window->select("E");
    TestWindow::click((*window)->Button3);
    // Selecting again keeps the second move independent of whatever the first one leaves selected.
    window->select("E");
    TestWindow::click((*window)->Button4);

    const QString violation = entriesViolation(*(*window)->TreeView1, tree);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    // Compares addresses, so both moves together must restore the very same chain of records.
    QVERIFY(listOrder() == before);
}

// A move rebuilds the subtree beneath the moved entry: a subtree deeper than a call a level
// could go (but under the sanitizer) moves whole, labels, order and records.
void MovesTest::aDeepSubtreeMoves() {
    constexpr int levels = deepChain;
    std::vector<ShapeEntry> entries{{"R", 0}, {"S", 0}};
    entries.reserve(levels + 2);
    // Each entry is the only child of the one before it, with its depth as its label: S, then 1 at
    // depth 1, 2 at depth 2 and so on.
    for (int level = 1; level <= levels; ++level)
        entries.push_back({QString::number(level), level});
    window->build(entries);
    window->select("S");
    const long live = z::live();

    TestWindow::click((*window)->Button3);

    QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u'\n')));
    // S moving up past R turns R, S, 1, 2, ... into S, 1, 2, ..., R, which is a rotation by one.
    std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    QCOMPARE(window->nodes().Count(), int(entries.size()));
    const TTreeNode* node = window->nodes().GetFirstNode();
    const z* element = head;
    // The node met last on each level above the current one: each node's parent is the last.
    std::vector<const TTreeNode*> path;
    for (const ShapeEntry& entry : entries) {
        QVERIFY(node && element);
        QCOMPARE(toQ(node->Text()), entry.label);
        // Cutting the path to the entry's depth leaves its ancestors, the parent last. Entry 2
        // keeps S and 1, so its parent is 1; the final R, at depth 0, empties the path and must
        // have no parent. Depth grows by at most one per entry, so resize never pads with nulls.
        path.resize(std::size_t(entry.depth));
        QCOMPARE(node->Parent(), path.empty() ? nullptr : path.back());
        path.push_back(node);
        QCOMPARE(toQ(element->text1), entry.label);
        // The stored level must match too: the chain keeps 0, 1, 2, ... and R still has 0 at the
        // end.
        QCOMPARE(toQ(element->leveltext), QString::number(entry.depth));
        node = node->GetNext();
        element = element->next;
    }
    // Both walks must end together with the expected entries, so a surplus record at the tail of
    // the list fails here.
    QVERIFY(!node && !element);
    QCOMPARE(z::live(), live);
}

TREELIST_TEST_MAIN(MovesTest)
#include "tst_moves.moc"
