// The entry list's walks on the worked example: A and E at top level, B and C under A,
// D under C.
#include "TestMain.h"
#include "WindowFixture.h"

#include <optional>

// Builds one five-entry tree and checks the position, depth, last descendant and predecessor of
// each entry, with the position looked up both among the nodes and through Form1's search. The
// last test searches position 0 before anything is added.
class EntryListTest : public WindowFixture {
    Q_OBJECT

private slots:
    void walks_data();
    void walks();
    void searchZeroIsHeadWhileBlank();
};

// clang-format off
void EntryListTest::walks_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("lastDescendant");
    QTest::addColumn<QString>("previous");

    // Positions count the walk from 0, parents before children: A 0, B 1, C 2, D 3, E 4.
    QTest::newRow("A") << 0 << 0 << "D" << "";
    QTest::newRow("B") << 1 << 1 << "B" << "A";
    QTest::newRow("C") << 2 << 1 << "D" << "B";
    QTest::newRow("D") << 3 << 2 << "D" << "C";
    // The entry before E in the walk is D, two levels deeper, not its sibling A.
    QTest::newRow("E") << 4 << 0 << "E" << "D";
}
// clang-format on

void EntryListTest::walks() {
    QFETCH(int, position);
    QFETCH(int, depth);
    QFETCH(QString, lastDescendant);
    QFETCH(QString, previous);

    window->build("A(B,C(D)),E");
    const QString label = QTest::currentDataTag();
    TTreeNode* node = window->node(label);
    QCOMPARE(node->AbsoluteIndex(), position);
    QCOMPARE(window->nodes().Item(position), node);
    QCOMPARE(toQ(Form1->search(position)->text1), label);
    QCOMPARE(Form1->level(node), depth);
    // The :: is needed because the fetched column of the same name hides the function here.
    QCOMPARE(::lastDescendant(node), window->node(lastDescendant));
    QCOMPARE(node->GetPrev(), previous.isEmpty() ? nullptr : window->node(previous));
}

void EntryListTest::searchZeroIsHeadWhileBlank() {
    QCOMPARE(Form1->search(0), head);
    QVERIFY(head);
    QCOMPARE(head->next, nullptr);
}

TREELIST_TEST_MAIN(EntryListTest)
#include "tst_entrylist.moc"
