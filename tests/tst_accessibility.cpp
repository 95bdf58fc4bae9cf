// What a screen reader gets through Qt's accessibility interface: a name for every control,
// and the tree's items with their labels and nesting.
#include "TestMain.h"
#include "Wait.h"
#include "WindowFixture.h"

#include "vcl/qt/TreeControl.h"
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace {

// The names of a tree's children in the order a reader walks them.
QStringList items(QAccessibleInterface* tree) {
    QStringList names;
    for (int i = 0; i < tree->childCount(); ++i)
        names << tree->child(i)->text(QAccessible::Name);
    return names;
}

// The rows a reader is told came or went, as the tree reports them; kept while a test listens.
struct RowsChange {
    bool inserted;
    int first;
    int last;
};
QList<RowsChange> rowsChanges;

void listenToRows(QAccessibleEvent* event) {
    if (event->type() != QAccessible::TableModelChanged || !event->object() ||
        event->object()->objectName() != QLatin1String("TreeView1"))
        return;
    const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
    const auto type = change->modelChangeType();
    if (type == QAccessibleTableModelChangeEvent::RowsInserted ||
        type == QAccessibleTableModelChangeEvent::RowsRemoved)
        rowsChanges.append({type == QAccessibleTableModelChangeEvent::RowsInserted,
                            change->firstRow(), change->lastRow()});
}

// What a reader is told, as (event, row named) pairs; kept while a test listens.
QList<QPair<QAccessible::Event, QString>> announced;

void listen(QAccessibleEvent* event) {
    QAccessibleInterface* row = event->accessibleInterface();
    if (event->object() && event->object()->objectName() == QLatin1String("TreeView1") && row)
        announced.append({event->type(), row->text(QAccessible::Name)});
}

} // namespace

// What a reader is told needs Qt connected to a reader's bus: on one, it waits for Qt to meet
// it; without one, the test is skipped.
#define NEEDS_THE_ACCESSIBILITY_BUS()                                                              \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("TREELIST_ACCESSIBILITY_BUS"))                               \
            WAIT_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),                                     \
                                      "Qt never met the accessibility bus", 10000);                \
        else if (!QAccessible::isActive())                                                         \
            QSKIP("no accessibility bus: tests/under_accessibility_bus.sh runs this");             \
    } while (false)

class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:

    void everyControlHasAName_data();
    void everyControlHasAName();
    void editBoxesAreNamedByWhatTheyHold();
    void windowReadsAsAFrame();
    void treeItemsAsAScreenReaderGetsThem();
    void rowsAsAReaderCountsThem_data();
    void rowsAsAReaderCountsThem();
    void rowsOfAScrolledTree();
    void aRowKeepsOneInterfaceUntilItGoes();
    void readerIsToldWhichRowIsCurrentAndSelected();
    void readerIsToldWhichRowsCameAndWent_data();
    void readerIsToldWhichRowsCameAndWent();
    void readerIsToldWhenARowOpensOrCloses_data();
    void readerIsToldWhenARowOpensOrCloses();
    void aRowOffersWhatANativeTreesRowOffers_data();
    void aRowOffersWhatANativeTreesRowOffers();
    void theTreeReadsAsATableOfOneColumn();

private:
    QAccessibleInterface* accessible(const QString& name) const {
        return QAccessible::queryAccessibleInterface(
            (*window)->Widget()->findChild<QWidget*>(name));
    }
};

// clang-format off
void AccessibilityTest::everyControlHasAName_data() {
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    for (int i = 1; i <= 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Edit%1").arg(i))) << QAccessible::EditableText << QStringLiteral("Edit%1").arg(i);
    QTest::newRow("Button1") << QAccessible::Button << "Добавить";
    QTest::newRow("TreeView1") << QAccessible::Tree << "TreeView1";
    QTest::newRow("CheckBox1") << QAccessible::CheckBox << "Подпункт";
    QTest::newRow("Button2") << QAccessible::Button << "Удалить";
    QTest::newRow("Button3") << QAccessible::Button << "Вверх";
    QTest::newRow("Button4") << QAccessible::Button << "Вниз";
}
// clang-format on

void AccessibilityTest::everyControlHasAName() {
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    QAccessibleInterface* control = accessible(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->role(), role);
    QCOMPARE(control->text(QAccessible::Name), name);
}

// The name stays the control's, whatever the box holds; its text is its value, once.
void AccessibilityTest::editBoxesAreNamedByWhatTheyHold() {
    window->setEdits({"Фрукты", "", QString(1 << 20, u'x')});
    QCOMPARE(accessible("Edit1")->text(QAccessible::Name), "Edit1");
    QCOMPARE(accessible("Edit1")->text(QAccessible::Value), "Фрукты");
    QCOMPARE(accessible("Edit2")->text(QAccessible::Name), "Edit2");
    QCOMPARE(accessible("Edit2")->text(QAccessible::Value), "");
    QCOMPARE(accessible("Edit3")->text(QAccessible::Name), "Edit3");
    QCOMPARE(accessible("Edit3")->text(QAccessible::Value).size(), 1 << 20);
}

void AccessibilityTest::windowReadsAsAFrame() {
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface((*window)->Widget());
    QCOMPARE(form->role(), QAccessible::Window);
    QCOMPARE(form->text(QAccessible::Name), "Компонент TTreeview и динамические структуры");
    QCOMPARE(form->childCount(), 11);
}

void AccessibilityTest::treeItemsAsAScreenReaderGetsThem() {
    // A, then B and C as its sub-items, then D under C, then E after A.
    auto add = [&](const QString& label, const QString& selected, bool subItem) {
        window->setEdits({label});
        window->select(selected);
        window->setSubItem(subItem);
        TestWindow::click((*window)->Button1);
    };
    add("A", "", false);
    add("B", "A", true);
    add("C", "A", true);
    add("D", "C", true);
    add("E", "A", false);
    QCOMPARE(treeShape(*(*window)->TreeView1), "A(B,C(D)),E");
    window->node("A")->Expand(true);

    QAccessibleInterface* tree = accessible("TreeView1");
    QCOMPARE(items(tree), (QStringList{"A", "B", "C", "D", "E"}));
    // The nesting a reader announces: which items open, and which are open.
    QStringList openable;
    for (int i = 0; i < tree->childCount(); ++i) {
        QCOMPARE(tree->child(i)->role(), QAccessible::TreeItem);
        const QAccessible::State state = tree->child(i)->state();
        if (state.expandable)
            openable << tree->child(i)->text(QAccessible::Name) + (state.expanded ? "+" : "-");
    }
    QCOMPARE(openable, (QStringList{"A+", "C+"}));

    // A collapsed entry hides its sub-items from the reader as from the eye.
    window->node("A")->Collapse(true);
    QCOMPARE(items(tree), (QStringList{"A", "E"}));
}

// clang-format off
// The children are the rows that show, whatever shows them or hides them; the hidden
// header is none of them.
void AccessibilityTest::rowsAsAReaderCountsThem_data() {
    QTest::addColumn<QString>("collapsed");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("all open") << "" << "" << QStringList{"A", "B", "C", "D", "E", "F"};
    QTest::newRow("inner collapsed") << "C" << "" << QStringList{"A", "B", "C", "E", "F"};
    QTest::newRow("outer collapsed") << "A" << "" << QStringList{"A", "E", "F"};
    QTest::newRow("reopened") << "A" << "expand A" << QStringList{"A", "B", "C", "D", "E", "F"};
    QTest::newRow("subtree deleted") << "" << "delete C" << QStringList{"A", "B", "E", "F"};
    QTest::newRow("last row deleted") << "" << "delete F" << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("hidden row deleted") << "A" << "delete D" << QStringList{"A", "E", "F"};
    QTest::newRow("added under a collapsed node") << "A" << "add under B" << QStringList{"A", "E", "F"};
    QTest::newRow("added under an open node") << "" << "add under C" << QStringList{"A", "B", "C", "D", "G", "E", "F"};
    QTest::newRow("added under a leaf") << "" << "add under D" << QStringList{"A", "B", "C", "D", "E", "F"};
    QTest::newRow("emptied") << "" << "delete all" << QStringList{};
}
// clang-format on

void AccessibilityTest::rowsAsAReaderCountsThem() {
    QFETCH(QString, collapsed);
    QFETCH(QString, change);
    QFETCH(QStringList, rows);

    window->build("A(B,C(D)),E(F)");
    (*window)->TreeView1->Items->GetFirstNode()->Expand(true);
    window->node("E")->Expand(true);
    if (!collapsed.isEmpty())
        window->node(collapsed)->Collapse(false);
    const QString target = change.section(u' ', -1);
    if (change.startsWith("expand"))
        window->node(target)->Expand(false);
    else if (change == "delete all")
        window->build("");
    else if (change.startsWith("delete"))
        window->nodes().Delete(window->node(target));
    else if (change.startsWith("add"))
        window->nodes().AddChild(window->node(target), fromQ("G"));

    QAccessibleInterface* tree = accessible("TreeView1");
    QCOMPARE(items(tree), rows);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(tree->child(i)->role(), QAccessible::TreeItem);
        QCOMPARE(tree->indexOfChild(tree->child(i)), i);
        QCOMPARE(tree->child(i)->parent(), tree);
    }
    QCOMPARE(tree->child(int(rows.size())), nullptr);
    QCOMPARE(tree->child(-1), nullptr);
}

// Rows above and below the visible part count as much as those in sight.
void AccessibilityTest::rowsOfAScrolledTree() {
    QStringList labels;
    for (int i = 0; i < 300; ++i)
        labels << QString::number(i);
    window->build(labels.join(u','));
    TreeControl* view = &window->tree();
    view->scrollTo(*window->nodes().Item(150), TreeControl::Scroll::ToTop);
    QCOMPARE(view->nodeAt(QPoint(1, 1)), window->nodes().Item(150));

    const int lastInSight =
        toQ(view->nodeAt(QPoint(1, view->viewport()->height() - 1))->Text()).toInt();
    QVERIFY(lastInSight > 152 && lastInSight < 299);

    QAccessibleInterface* tree = accessible("TreeView1");
    QCOMPARE(tree->childCount(), 300);
    for (int row : {0, 1, 149, 150, 151, lastInSight, lastInSight + 1, 299}) {
        QAccessibleInterface* item = tree->child(row);
        QCOMPARE(item->text(QAccessible::Name), QString::number(row));
        QCOMPARE(tree->indexOfChild(item), row);
        QCOMPARE(item->state().offscreen, row < 150 || row > lastInSight);
    }
    QAccessibleInterface* inSight = tree->child(152);
    QCOMPARE(tree->childAt(inSight->rect().center().x(), inSight->rect().center().y()), inSight);
    const QPoint belowTheView =
        view->viewport()->mapToGlobal(view->viewport()->rect().bottomLeft());
    QCOMPARE(tree->childAt(belowTheView.x() + 5, belowTheView.y() + 5), nullptr);

    window->selectAt(152);
    QCOMPARE(tree->focusChild(), inSight);
    QVERIFY(inSight->state().selected);
    QVERIFY(!tree->child(151)->state().selected);
}

// A reader holds on to a row's interface; it stays the same while the row is there, and
// goes with the row, its sub-rows' with it.
void AccessibilityTest::aRowKeepsOneInterfaceUntilItGoes() {
    window->build("A(B(C)),D");
    window->node("A")->Expand(true);
    QAccessibleInterface* tree = accessible("TreeView1");
    QCOMPARE(items(tree), (QStringList{"A", "B", "C", "D"}));
    const QAccessible::Id b = QAccessible::uniqueId(tree->child(1));
    const QAccessible::Id c = QAccessible::uniqueId(tree->child(2));
    const QAccessible::Id d = QAccessible::uniqueId(tree->child(3));
    window->node("A")->Collapse(false);
    window->node("A")->Expand(false);
    QCOMPARE(QAccessible::uniqueId(tree->child(1)), b);

    window->nodes().Delete(window->node("B"));
    QCOMPARE(QAccessible::accessibleInterface(b), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(c), nullptr);
    QCOMPARE(QAccessible::uniqueId(tree->child(1)), d);
    QCOMPARE(tree->indexOfChild(QAccessible::accessibleInterface(d)), 1);
}

// Told of the current and the selected row, a reader reads the row it is told of: the row
// the user went to, not the one after it.
void AccessibilityTest::readerIsToldWhichRowIsCurrentAndSelected() {
    NEEDS_THE_ACCESSIBILITY_BUS();
    QStringList labels;
    for (int i = 0; i < 40; ++i)
        labels << QStringLiteral("row %1").arg(i);
    window->build(labels.join(u','));
    TreeControl* view = &window->tree();
    view->scrollTo(*window->nodes().Item(20), TreeControl::Scroll::ToTop);
    // Activation is the window manager's to grant, and on a machine busy with the rest of the
    // suite it has let a request pass unanswered: the test asks again each second, as a user
    // would click again.
    bool active = false;
    for (int second = 0; second < 30 && !active; ++second) {
        (*window)->Widget()->activateWindow();
        active = QTest::qWaitForWindowActive((*window)->Widget(), 1000);
    }
    QVERIFY(active);
    // Focused with nothing selected, the view selects its first visible row.
    view->setFocus();
    QVERIFY(view->hasFocus());
    QCOMPARE(view->current(), window->nodes().Item(20));

    announced.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(listen);
    const auto clickRow = [&](int row) {
        const QRect rect = view->rowRect(*window->nodes().Item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(8, 4));
    };
    clickRow(23);
    clickRow(21);
    QTest::keyClick(view, Qt::Key_Down);
    QAccessible::installUpdateHandler(previous);

    // Qt chooses the order of a step's events; the rows they name are the point.
    using Told = QPair<QAccessible::Event, QString>;
    QList<Told> expected = {
        {QAccessible::Focus, "row 23"},           {QAccessible::SelectionAdd, "row 23"},
        {QAccessible::SelectionRemove, "row 20"}, {QAccessible::Focus, "row 21"},
        {QAccessible::SelectionAdd, "row 21"},    {QAccessible::SelectionRemove, "row 23"},
        {QAccessible::Focus, "row 22"},           {QAccessible::SelectionAdd, "row 22"},
        {QAccessible::SelectionRemove, "row 21"},
    };
    std::sort(expected.begin(), expected.end());
    std::sort(announced.begin(), announced.end());
    QCOMPARE(announced, expected);
}

// clang-format off
// As QAbstractItemModelTester holds a model to its signals: the rows a reader is told came and
// went, replayed on the rows that showed before, give the rows that show after, each row that
// stayed where the reader will look for it and a new one where each came.
void AccessibilityTest::readerIsToldWhichRowsCameAndWent_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a node opened") << "expand";
    QTest::newRow("a node opened with its whole subtree") << "expand all";
    QTest::newRow("a node closed") << "collapse";
    QTest::newRow("a child added under an open node") << "child";
    QTest::newRow("a node added at the top") << "insert first";
    QTest::newRow("a node added at the end") << "add last";
    QTest::newRow("a child added under a closed node") << "hidden child";
    QTest::newRow("a subtree deleted") << "delete";
    QTest::newRow("an entry moved up") << "move up";
    QTest::newRow("a closed ancestor opened to show a row") << "scroll to hidden";
}
// clang-format on

void AccessibilityTest::readerIsToldWhichRowsCameAndWent() {
    QFETCH(QString, change);
    NEEDS_THE_ACCESSIBILITY_BUS();
    window->build("A(B,C(D,E)),F(G),H,I(J(K))");
    window->node("A")->Expand(false);
    window->node("C")->Expand(false);
    TreeControl* view = &window->tree();
    const auto shownRows = [&] {
        QList<const TTreeNode*> rows;
        for (int row = 0; row < view->shownRowCount(); ++row)
            rows << view->shownRow(row);
        return rows;
    };
    const QList<const TTreeNode*> before = shownRows();

    rowsChanges.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(listenToRows);
    TTreeNodes& nodes = window->nodes();
    if (change == "expand")
        window->node("F")->Expand(false);
    else if (change == "expand all")
        window->node("I")->Expand(true);
    else if (change == "collapse")
        window->node("A")->Collapse(false);
    else if (change == "child")
        nodes.AddChild(window->node("C"), fromQ("new"));
    else if (change == "insert first")
        nodes.Insert(window->node("A"), fromQ("new"));
    else if (change == "add last")
        nodes.Add(window->node("A"), fromQ("new"));
    else if (change == "hidden child")
        nodes.AddChild(window->node("F"), fromQ("new"));
    else if (change == "delete")
        nodes.Delete(window->node("C"));
    else if (change == "move up") {
        window->select("F");
        TestWindow::click((*window)->Button3);
    } else if (change == "scroll to hidden")
        view->scrollTo(*window->node("K"));
    QAccessible::installUpdateHandler(previous);

    const QList<const TTreeNode*> after = shownRows();
    QList<const TTreeNode*> replayed = before;
    for (const RowsChange& told : rowsChanges) {
        const int count = told.last - told.first + 1;
        QVERIFY2(count > 0 && told.first >= 0, "told of an empty or negative range");
        if (told.inserted) {
            QVERIFY2(told.first <= replayed.size(), "told of rows inserted past the end");
            for (int i = 0; i < count; ++i)
                replayed.insert(told.first, nullptr);
        } else {
            QVERIFY2(told.last < replayed.size(), "told of rows removed past the end");
            replayed.remove(told.first, count);
        }
    }
    QCOMPARE(replayed.size(), after.size());
    for (qsizetype row = 0; row < after.size(); ++row) {
        // A row told to have come is a row that did not show before; every other is the same.
        if (replayed[row])
            QVERIFY2(
                replayed[row] == after[row],
                qPrintable(QStringLiteral("row %1 is another than the reader was told").arg(row)));
        else
            QVERIFY2(
                !before.contains(after[row]),
                qPrintable(
                    QStringLiteral("row %1 was told to have come, but showed before").arg(row)));
    }
}

// clang-format off
// Opening and closing a row change its expanded and collapsed states, as a reader is told, by
// whatever means: a row with no children neither opens nor says it did.
void AccessibilityTest::readerIsToldWhenARowOpensOrCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("told");
    QTest::newRow("opened by the program") << "expand" << "A" << true;
    QTest::newRow("opened by Right") << "Right" << "A" << true;
    QTest::newRow("opened by keypad *") << "*" << "A" << true;
    QTest::newRow("closed by the program") << "collapse" << "C" << true;
    QTest::newRow("closed by Left") << "Left" << "C" << true;
    QTest::newRow("a row with no children, opened") << "expand" << "B" << false;
    QTest::newRow("an open row opened again") << "expand" << "C" << false;
}
// clang-format on

void AccessibilityTest::readerIsToldWhenARowOpensOrCloses() {
    QFETCH(QString, how);
    QFETCH(QString, label);
    QFETCH(bool, told);
    NEEDS_THE_ACCESSIBILITY_BUS();
    window->build("A(B),C(D)");
    window->node("C")->Expand(false);
    TreeControl* view = &window->tree();
    window->select(label);
    view->setFocus();

    announced.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(listen);
    TTreeNode* node = window->node(label);
    if (how == "expand")
        node->Expand(false);
    else if (how == "collapse")
        node->Collapse(false);
    else if (how == "*")
        QTest::keyClick(view, Qt::Key_Asterisk, Qt::KeypadModifier);
    else
        QTest::keyClick(view, how == "Right" ? Qt::Key_Right : Qt::Key_Left);
    QAccessible::installUpdateHandler(previous);

    const bool changed = std::any_of(announced.begin(), announced.end(), [&](const auto& event) {
        return event.first == QAccessible::StateChanged && event.second == label;
    });
    QCOMPARE(changed, told);
    if (told) {
        QAccessibleInterface* row = accessible("TreeView1")->child(view->rowOf(*node));
        QCOMPARE(row->state().expanded, node->Expanded());
        QCOMPARE(row->state().collapsed, !node->Expanded());
    }
}

// clang-format off
// A row opens, closes and edits its label on a reader's word, as a native tree's rows do, and
// names the keys that do the same.
void AccessibilityTest::aRowOffersWhatANativeTreesRowOffers_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("done");
    QTest::newRow("a closed row with children") << "A" << QStringList{"expand", "edit"} << "expand";
    QTest::newRow("an open row") << "C" << QStringList{"collapse", "edit"} << "collapse";
    QTest::newRow("a row with no children") << "B" << QStringList{"edit"} << "edit";
    QTest::newRow("an open row, edited") << "C" << QStringList{"collapse", "edit"} << "edit";
}
// clang-format on

void AccessibilityTest::aRowOffersWhatANativeTreesRowOffers() {
    QFETCH(QString, label);
    QFETCH(QStringList, actions);
    QFETCH(QString, done);
    window->build("A(B),C(D)");
    window->node("C")->Expand(false);
    window->node("A")->Expand(false);
    window->node("A")->Collapse(false);
    if (label == "B")
        window->node("A")->Expand(false);
    TreeControl* view = &window->tree();
    TTreeNode* node = window->node(label);
    QAccessibleInterface* row = accessible("TreeView1")->child(view->rowOf(*node));
    QAccessibleActionInterface* action = row->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), actions);
    for (const QString& name : actions)
        QVERIFY(!action->keyBindingsForAction(name).isEmpty());

    const bool wasOpen = node->Expanded();
    action->doAction(done);
    QCoreApplication::processEvents();
    if (done == "edit") {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor && view->isAncestorOf(editor), "no editor opened");
        QCOMPARE(editor->text(), label);
        QCOMPARE(node->Expanded(), wasOpen);
        QTest::keyClick(editor, Qt::Key_Escape);
    } else {
        QCOMPARE(node->Expanded(), done == "expand");
    }
    QVERIFY(window->errors.isEmpty());
}

// As a tree table: its rows the cells of one column, each knowing its row, the selected row
// the one selected cell; a row a reader selects is selected as a click would select it.
void AccessibilityTest::theTreeReadsAsATableOfOneColumn() {
    window->build("A(B,C),D,E(F)");
    window->node("A")->Expand(false);
    window->select("C");
    TreeControl* view = &window->tree();
    QAccessibleInterface* tree = accessible("TreeView1");
    QAccessibleTableInterface* table = tree->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->columnCount(), 1);
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface* cell = table->cellAt(row, 0);
        QCOMPARE(cell, tree->child(row));
        QCOMPARE(table->cellAt(row, 1), nullptr);
        QAccessibleTableCellInterface* asCell = cell->tableCellInterface();
        QVERIFY(asCell);
        QCOMPARE(asCell->rowIndex(), row);
        QCOMPARE(asCell->columnIndex(), 0);
        QCOMPARE(asCell->table(), tree);
        QCOMPARE(asCell->isSelected(), row == 2);
        QCOMPARE(table->isRowSelected(row), row == 2);
    }
    QCOMPARE(table->selectedRows(), QList<int>{2});
    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface*>{tree->child(2)});
    QCOMPARE(table->cellAt(5, 0), nullptr);

    QVERIFY(table->selectRow(3));
    QCOMPARE(view->selected(), window->node("D"));
    QCOMPARE(table->selectedRows(), QList<int>{3});
    QVERIFY(!table->unselectRow(3));
    QCOMPARE(view->selected(), window->node("D"));
    // Closed around the selection, the tree holds the row that took it.
    window->node("A")->Collapse(false);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->selectedRows(), QList<int>{1});
}

TREELIST_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
