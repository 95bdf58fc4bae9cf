// Hostile input through the real edit boxes, and trees far larger or deeper than anyone types.
#include "TestMain.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <optional>

// Drives the window as a person would, by pasting, renaming and clicking its buttons, with extreme
// texts and very large or deep trees. Each test works on the window the fixture provides and then
// reads the outcome back from the nodes, and mostly from the record list that starts at head too.
// The large and deep trees also have their live records counted after the last deletion, so a
// record left behind shows up even when the tree looks right.
class HostileTest : public WindowFixture {
    Q_OBJECT

private slots:

    void pastedTextsArriveWhole_data();
    void pastedTextsArriveWhole();
    void longLabelEditedInPlaceArrivesWhole();
    void twoHundredThousandEntriesBuiltAndDeleted();
    void deepChainBuiltMovedAndDeleted();
};

namespace {

// Pastes text over whatever the box holds, as a person does with Ctrl+A, Ctrl+V.
void paste(TEdit* box, const QString& text) {
    auto* edit = static_cast<QLineEdit*>(box->Widget());
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    // Selecting the old content first makes the paste replace it; otherwise the new text would be
    // inserted beside whatever the box held, and the comparison after the paste would fail.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// clang-format off
void HostileTest::pastedTextsArriveWhole_data() {
    QTest::addColumn<QString>("text");

    QString mebibyte;
    mebibyte.reserve(1 << 20);
    // The repeated piece is 7 UTF-16 units, so 149,797 rounds reach 1,048,579 and the truncation
    // drops 3. None of its characters is a surrogate pair, so the cut cannot split one.
    while (mebibyte.size() < (1 << 20))
        mebibyte += QStringLiteral("Жx, y\u0301 ");
    mebibyte.truncate(1 << 20);
    QTest::newRow("1 MiB of mixed text") << mebibyte;
    // A text that ended at its first NUL anywhere on the way would come back as "a".
    QTest::newRow("NUL characters") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0);
    QTest::newRow("emoji and a flag") << "😀👍🏽🇷🇺";
    QTest::newRow("right-to-left, with an override") << "עברית \u202Eabc العربية";
    QTest::newRow("combining characters") << "e\u0301\u0323 Z\u0351\u0352\u0353";
    QTest::newRow("markup") << "<b>bold</b> &amp; <script>";
    QTest::newRow("empty") << "";
    QTest::newRow("newlines pasted into a single-line box") << "first line\nsecond\r\nthird\n";
}
// clang-format on

void HostileTest::pastedTextsArriveWhole() {
    QFETCH(QString, text);

    TEdit* boxes[] = {(*window)->Edit1, (*window)->Edit2, (*window)->Edit3, (*window)->Edit4,
                      (*window)->Edit5};
    for (TEdit* box : boxes) {
        paste(box, text);
        // Checked before any click, so that a text lost in the box is told apart from one lost on
        // its way into the records.
        QCOMPARE(toQ(box->Text()), text);
    }
    TestWindow::click((*window)->Button1);
    // The second entry must hold the same five texts, so the boxes have to keep their content
    // through the first Add.
    TestWindow::click((*window)->Button1);

    QVERIFY(window->errors.isEmpty());
    const QString violation = invariantViolation(*(*window)->TreeView1);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    for (const z* element = head; element; element = element->next) {
        for (const RecordText* stored :
             {&element->text1, &element->text2, &element->text3, &element->text4, &element->text5})
            QVERIFY(toQ(*stored) == text);
    }
    QCOMPARE(toQ(window->nodes().GetFirstNode()->Text()), text);
}

void HostileTest::longLabelEditedInPlaceArrivesWhole() {
    window->build("A");
    const QString label(100000, u'ю');
    window->rename(0, label);
    QCOMPARE(toQ(window->nodes().GetFirstNode()->Text()).size(), label.size());
}

void HostileTest::twoHundredThousandEntriesBuiltAndDeleted() {
    // 1,000 top-level entries of 199 children each.
    QStringList groups;
    QStringList children;
    for (int child = 0; child < 199; ++child)
        children << QStringLiteral("c%1").arg(child);
    const QString group = u'(' + children.join(u',') + u')';
    for (int top = 0; top < 1000; ++top)
        groups << QStringLiteral("t%1").arg(top) + group;
    window->build(groups.join(u','));
    QCOMPARE(window->nodes().Count(), 200000);

    // A few commands at full size, then every entry deleted by hand, first to last.
    window->selectAt(-1);
    TestWindow::click((*window)->Button1);
    window->select("t500");
    // Moving t500 up changes the order but not the count, so the sum below depends only on the Add
    // and the Delete.
    TestWindow::click((*window)->Button3);
    window->select("t999");
    TestWindow::click((*window)->Button2);
    // The Add went in as the last child of t999, which then took 201 entries with it.
    QCOMPARE(window->nodes().Count(), 200001 - 201);
    QString violation = invariantViolation(*(*window)->TreeView1);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));

    // The first node is always a top-level entry and takes its children with it, so 999 rounds
    // empty the tree. It is fetched anew each round because the click deletes it.
    while (TTreeNode* first = window->nodes().GetFirstNode()) {
        (*window)->TreeView1->SetSelected(first);
        TestWindow::click((*window)->Button2);
    }
    QVERIFY(window->errors.isEmpty());
    QCOMPARE(head, nullptr);
    QCOMPARE(liveRecords(), 0);
}

void HostileTest::deepChainBuiltMovedAndDeleted() {
    const int depth = 2000;
    window->setSubItem(true);
    for (int level = 0; level < depth; ++level) {
        window->setEdits({QStringLiteral("c%1").arg(level)});
        window->selectAt(-1); // Add then picks the last node of the walk: the deepest
        TestWindow::click((*window)->Button1);
    }
    window->setSubItem(false);
    window->select("c0");
    window->setEdits({"Z"});
    TestWindow::click((*window)->Button1);
    QCOMPARE(window->nodes().Count(), depth + 1);
    // Records follow the order of the walk and levels count from 0: c0, c1, then c2 at level 2.
    QCOMPARE(toQ(head->next->next->leveltext), "2");

    window->select("c0");
    // c0 moves below Z with its 1,999 descendants, which leaves Z at index 0 and c0 at index 1.
    TestWindow::click((*window)->Button4);
    QCOMPARE(toQ(window->nodes().GetFirstNode()->Text()), "Z");
    QString violation = invariantViolation(*(*window)->TreeView1);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
    int level = 0;
    for (TTreeNode* node = window->nodes().Item(1); node; node = node->getFirstChild())
        QCOMPARE(toQ(node->Text()), QStringLiteral("c%1").arg(level++));
    // The loop alone would pass on a chain cut short; the final count proves that all 2,000 levels
    // moved.
    QCOMPARE(level, depth);

    window->select("c0");
    TestWindow::click((*window)->Button2);
    QVERIFY(window->errors.isEmpty());
    QCOMPARE(treeShape(*(*window)->TreeView1), "Z");
    QCOMPARE(liveRecords(), 1);
}

TREELIST_TEST_MAIN(HostileTest)
#include "tst_hostile.moc"
