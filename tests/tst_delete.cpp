// "Удалить": the selected entry goes with its whole subtree, from the tree and from the list.
#include "TestMain.h"
#include "WindowFixture.h"

#include <optional>

// Presses the delete button, Button2, and checks the tree and the list against an expected shape.
// The table test also compares how many records and how many nodes went. Two further tests carry
// on from the state a deletion leaves: an add once the list is empty, and repeated presses without
// a new selection.
class DeleteTest : public WindowFixture {
    Q_OBJECT

private slots:

    void deletesTheSubtree_data();
    void deletesTheSubtree();
    void addAfterEverythingWasDeletedStartsANewList();
    void secondPressDeletesWhatIsThenSelected();
};

// clang-format off
void DeleteTest::deletesTheSubtree_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("after");

    const QString tree = "A(B,C(D)),E(F(G),H)";
    QTest::newRow("nothing selected") << tree << "" << tree;
    QTest::newRow("nothing selected in the empty tree: the blank element stays") << "" << "" << "";
    // A goes with B, C and D, four nodes and four records, and head must then point at E.
    QTest::newRow("first top-level entry: head moves past its subtree") << tree << "A" << "E(F(G),H)";
    QTest::newRow("last node of the walk: the record before it ends the list") << tree << "H" << "A(B,C(D)),E(F(G))";
    QTest::newRow("entry with a deep subtree") << "A(B(C(D(E))),F),G" << "B" << "A(F),G";
    QTest::newRow("middle leaf") << tree << "B" << "A(C(D)),E(F(G),H)";
    QTest::newRow("inner node with children") << tree << "F" << "A(B,C(D)),E(H)";
    QTest::newRow("last top-level entry with children") << tree << "E" << "A(B,C(D))";
    QTest::newRow("the only entry") << "A" << "A" << "";
    QTest::newRow("the only entry, with its subtree") << "A(B(C),D)" << "A" << "";
}
// clang-format on

void DeleteTest::deletesTheSubtree() {
    QFETCH(QString, before);
    QFETCH(QString, selected);
    QFETCH(QString, after);

    if (!before.isEmpty())
        window->build(before);
    window->select(selected);
    const int nodesBefore = window->nodes().Count();
    const long recordsBefore = z::live();

    TestWindow::click((*window)->Button2);

    QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u'\n')));
    const QString violation = entriesViolation(*(*window)->TreeView1, after);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    // Differences are compared, not totals: before the first add there is one blank record and no
    // node, so the totals differ there by one.
    QCOMPARE(recordsBefore - z::live(), nodesBefore - window->nodes().Count());
    // An empty tree has two forms: untouched, where head still points at the blank element, and
    // emptied by deletion, where head is null. Otherwise head must hold the first label of the
    // shape, the text before the first parenthesis or comma.
    if (after.isEmpty())
        QCOMPARE(head != nullptr, before.isEmpty());
    else
        QCOMPARE(toQ(head->text1), after.section(u'(', 0, 0).section(u',', 0, 0));
}

void DeleteTest::addAfterEverythingWasDeletedStartsANewList() {
    window->build("A(B)");
    window->select("A");
    TestWindow::click((*window)->Button2);
    // Unlike at the start, no blank element is left, so the add below has to make the first record
    // itself.
    QCOMPARE(head, nullptr);
    QCOMPARE(z::live(), 0);

    TestWindow::click((*window)->Button1);

    QVERIFY(head);
    QCOMPARE(records(), QStringList{"Edit1|Edit2|Edit3|Edit4|Edit5|0"});
    QCOMPARE(treeShape(*(*window)->TreeView1), "Edit1");
    QCOMPARE(z::live(), 1);
}

// After a deletion the tree view selects the next sibling (the rules are pinned in
// tst_treeview); a second press deletes exactly that, and a third its parent.
void DeleteTest::secondPressDeletesWhatIsThenSelected() {
    window->build("A(B,C),D");
    window->select("B");
    // C leaves no sibling behind, so the selection passes to A, and the third press leaves D
    // alone.
    for (const QString after : {"A(C),D", "A,D", "D"}) {
        TestWindow::click((*window)->Button2);
        const QString violation = entriesViolation(*(*window)->TreeView1, after);
        QVERIFY2(violation.isEmpty(), qPrintable(violation));
    }
}

TREELIST_TEST_MAIN(DeleteTest)
#include "tst_delete.moc"
