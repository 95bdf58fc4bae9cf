// What a screen reader gets through Qt's accessibility interface: a name for every control,
// and the tree's items with their labels and nesting.
#include "TestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTreeWidget>
#include <optional>

namespace {

// The names of a tree's items in the order a reader walks them; the hidden header's cells
// are not items.
QStringList items(QAccessibleInterface* tree) {
    QStringList names;
    for (int i = 0; i < tree->childCount(); ++i) {
        if (tree->child(i)->role() == QAccessible::TreeItem)
            names << tree->child(i)->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:

    void everyControlHasAName_data();
    void everyControlHasAName();
    void editBoxesAreNamedByWhatTheyHold();
    void windowReadsAsAFrame();
    void treeItemsAsAScreenReaderGetsThem();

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
    QTRY_COMPARE(tree->tableInterface()->rowCount(), 5);
    QCOMPARE(items(tree), (QStringList{"A", "B", "C", "D", "E"}));
    // The nesting a reader announces: which items open, and which are open.
    QStringList openable;
    for (int i = 0; i < tree->childCount(); ++i) {
        const QAccessible::State state = tree->child(i)->state();
        if (tree->child(i)->role() == QAccessible::TreeItem && state.expandable)
            openable << tree->child(i)->text(QAccessible::Name) + (state.expanded ? "+" : "-");
    }
    QCOMPARE(openable, (QStringList{"A+", "C+"}));

    // A collapsed entry hides its sub-items from the reader as from the eye.
    window->node("A")->Collapse(true);
    QTRY_COMPARE(items(tree), (QStringList{"A", "E"}));
}

TREELIST_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
