// "Добавить": every way an entry goes in, the tree and the list kept in the same order.
#include "TestMain.h"
#include "WindowFixture.h"

#include <optional>

// Presses the add button, Button1, on trees written as shape strings and checks that nodes and
// records agree afterwards. In a shape such as A(B,C(D)) the parentheses hold a node's children
// and commas part siblings. One test runs through a table of shapes; the others pin the record
// that exists before the first add, the state a press leaves alone, and texts that must arrive
// unchanged.
class AddTest : public WindowFixture {
    Q_OBJECT

private slots:

    void addsAtTheRightPlace_data();
    void addsAtTheRightPlace();
    void firstAddFillsTheBlankElement();
    void keepsEditsCheckBoxAndSelection();
    void storesTextsExactly();
};

// clang-format off
void AddTest::addsAtTheRightPlace_data() {
    // The column names and types must match the QFETCH lines in addsAtTheRightPlace, which runs
    // once for each row.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("subItem");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("selectedAfter");

    QTest::newRow("into the empty tree") << "" << "" << false << "N" << "";
    QTest::newRow("into the empty tree, Подпункт ticked: still top level") << "" << "" << true << "N" << "";
    // With no selection the last node of the walk, F, stands in for it and is selected afterwards,
    // so N lands beside F under E.
    QTest::newRow("nothing selected: after the last node of the walk") << "A(B,C(D)),E(F)" << "" << false << "A(B,C(D)),E(F,N)" << "F";
    QTest::newRow("nothing selected, sub-item: beneath the last node of the walk") << "A(B,C(D)),E(F)" << "" << true << "A(B,C(D)),E(F(N))" << "F";
    QTest::newRow("nothing selected, last top-level node without children") << "A(B),E" << "" << false << "A(B),E,N" << "E";
    // N follows the whole subtree of A: the walk becomes A, B, C, D, N, E, so its record belongs
    // after D's, not straight after A's.
    QTest::newRow("sibling of a node with children and a next sibling") << "A(B,C(D)),E" << "A" << false << "A(B,C(D)),N,E" << "A";
    QTest::newRow("sibling of a middle child") << "A(B,C(D)),E" << "B" << false << "A(B,N,C(D)),E" << "B";
    QTest::newRow("sibling of a last child with children") << "A(B,C(D)),E" << "C" << false << "A(B,C(D),N),E" << "C";
    QTest::newRow("sibling of the last top-level node") << "A(B,C(D)),E" << "E" << false << "A(B,C(D)),E,N" << "E";
    QTest::newRow("sub-item of a node whose last child has children") << "A(B,C(D)),E" << "A" << true << "A(B,C(D),N),E" << "A";
    QTest::newRow("sub-item of a leaf, two levels down") << "A(B,C(D)),E" << "D" << true << "A(B,C(D(N))),E" << "D";
    QTest::newRow("sub-item of the last top-level node") << "A(B,C(D)),E" << "E" << true << "A(B,C(D)),E(N)" << "E";
}
// clang-format on

void AddTest::addsAtTheRightPlace() {
    QFETCH(QString, before);
    QFETCH(QString, selected);
    QFETCH(bool, subItem);
    QFETCH(QString, after);
    QFETCH(QString, selectedAfter);

    if (!before.isEmpty())
        window->build(before);
    window->select(selected);
    window->setSubItem(subItem);
    window->setEdits({"N", "N2", "N3", "N4", "N5"});
    TestWindow::click((*window)->Button1);

    QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u'\n')));
    const QString violation = entriesViolation(*(*window)->TreeView1, after);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    TTreeNode* selectedNode = (*window)->TreeView1->Selected();
    // No selection is read as an empty string, which is how the rows write it.
    QCOMPARE(selectedNode ? toQ(selectedNode->Text()) : QString(), selectedAfter);
}

void AddTest::firstAddFillsTheBlankElement() {
    z* const blank = head;
    QVERIFY(blank);
    QCOMPARE(z::live(), 1);
    TestWindow::click((*window)->Button1);
    // Same address and still one record: the add filled the blank element and neither replaced it
    // nor appended another.
    QCOMPARE(head, blank);
    QCOMPARE(z::live(), 1);
    QCOMPARE(records(), QStringList{"Edit1|Edit2|Edit3|Edit4|Edit5|0"});
}

void AddTest::keepsEditsCheckBoxAndSelection() {
    window->build("A(B)");
    window->select("A");
    window->setSubItem(true);
    TestWindow::click((*window)->Button1);
    TestWindow::click((*window)->Button1);

    // Had the first press moved the selection to the new node, the second would give
    // A(B,Edit1(Edit1)); had it cleared the tick, A(B,Edit1),Edit1.
    QCOMPARE(treeShape(*(*window)->TreeView1), "A(B,Edit1,Edit1)");
    QCOMPARE(toQ((*window)->Edit1->Text()), "Edit1");
    QCOMPARE(toQ((*window)->Edit5->Text()), "Edit5");
    QVERIFY((*window)->CheckBox1->Checked());
    QCOMPARE((*window)->TreeView1->Selected(), window->node("A"));
    QVERIFY(!window->node("A")->Expanded());
    for (TTreeNode* node = window->nodes().GetFirstNode(); node; node = node->GetNext())
        QVERIFY(!node->Expanded());
}

void AddTest::storesTextsExactly() {
    // Code that stopped at the null character would keep only "a" of these three characters.
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    window->setEdits({"", "два", nul, "😀 ‏עברית‏ é", QString(40000, u'x')});
    TestWindow::click((*window)->Button1);
    window->setEdits({"", "", "", "", ""});
    TestWindow::click((*window)->Button1);

    const QString violation = invariantViolation(*(*window)->TreeView1);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    // Two top-level entries with empty labels leave only the comma between them.
    QCOMPARE(treeShape(*(*window)->TreeView1), ",");
    QCOMPARE(toQ(head->text3), nul);
    QCOMPARE(toQ(head->text4), "😀 ‏עברית‏ é");
    QCOMPARE(head->text5.size(), 40000u);
    QCOMPARE(records().last(), "|||||0");
}

TREELIST_TEST_MAIN(AddTest)
#include "tst_add.moc"
