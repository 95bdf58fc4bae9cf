// Out of memory at every allocation point of every command: the command fails, the error box
// reports it, and the list and the tree are exactly as before the click.
#include "TestMain.h"
#include "TestWindow.h"

#include "vcl/AllocationFaults.h"

#include <optional>

class FailuresTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { qInfo("failure points injected: %d", injected); }
    void cleanup() { AllocationFaults::Disarm(); }

    void everyFailurePointLeavesEverythingAsBefore_data();
    void everyFailurePointLeavesEverythingAsBefore();

private:
    int injected = 0;
};

namespace {

// Everything a failed command must leave as it was: the records, where they live and what
// they hold, and the nodes, which they are, their labels and the tree's shape.
struct Snapshot {
    std::vector<std::pair<const z*, QString>> records;
    std::vector<std::tuple<const TTreeNode*, QString, int, const TTreeNode*>> nodes;
    long live;

    explicit Snapshot(const TTreeView& view) : live(z::live()) {
        QStringList texts = ::records();
        const z* element = head;
        for (const QString& text : texts) {
            records.emplace_back(element, text);
            element = element->next;
        }
        for (const TTreeNode* node = view.Items->GetFirstNode(); node; node = node->GetNext())
            nodes.emplace_back(node, toQ(node->Text()), depth(node), node->Parent());
    }
    bool operator==(const Snapshot&) const = default;
};

enum class Command { AddSibling, AddSubItem, Delete, Up, Down };

void press(TestWindow& window, Command command) {
    window.setSubItem(command == Command::AddSubItem);
    switch (command) {
    case Command::AddSibling:
    case Command::AddSubItem:
        TestWindow::click(window->Button1);
        break;
    case Command::Delete:
        TestWindow::click(window->Button2);
        break;
    case Command::Up:
        TestWindow::click(window->Button3);
        break;
    case Command::Down:
        TestWindow::click(window->Button4);
        break;
    }
}

// A window holding the tree, with the selection made.
void prepare(std::optional<TestWindow>& window, const QString& tree, const QString& selected) {
    window.emplace();
    if (tree == "emptied") {
        window->build("A");
        window->select("A");
        TestWindow::click((*window)->Button2);
    } else if (!tree.isEmpty()) {
        window->build(tree);
    }
    window->select(selected);
}

} // namespace

// clang-format off
void FailuresTest::everyFailurePointLeavesEverythingAsBefore_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Command>("command");

    const std::pair<Command, const char*> commands[] = {{Command::AddSibling, "add"},
                                                        {Command::AddSubItem, "add sub-item"},
                                                        {Command::Delete, "delete"},
                                                        {Command::Up, "up"},
                                                        {Command::Down, "down"}};
    const QString tree = "A(B,C(D)),E(F(G),H),I";
    for (const auto& [command, name] : commands) {
        for (const QString selected : {"", "A", "B", "C", "D", "E", "F", "G", "H", "I"})
            QTest::addRow("%s, %s selected", name, selected.isEmpty() ? "nothing" : qPrintable(selected)) << tree << selected << command;
        QTest::addRow("%s, empty tree", name) << "" << "" << command;
        QTest::addRow("%s, emptied tree", name) << "emptied" << "" << command;
    }
}
// clang-format on

void FailuresTest::everyFailurePointLeavesEverythingAsBefore() {
    QFETCH(QString, tree);
    QFETCH(QString, selected);
    QFETCH(Command, command);

    std::optional<TestWindow> window;
    prepare(window, tree, selected);
    AllocationFaults::ResetCount();
    press(*window, command);
    const long points = AllocationFaults::Count();

    for (int failing = 0; failing < points; ++failing) {
        prepare(window, tree, selected);
        const Snapshot before(*(*window)->TreeView1);
        const bool updatesBefore = (*window)->TreeView1->Widget()->updatesEnabled();

        AllocationFaults::Arm(failing);
        press(*window, command);
        AllocationFaults::Disarm();
        ++injected;

        const QString at = QStringLiteral("failure at point %1 of %2").arg(failing).arg(points);
        QVERIFY2(window->errors == QStringList{"Out of memory"}, qPrintable(at));
        QVERIFY2(Snapshot(*(*window)->TreeView1) == before, qPrintable(at));
        QVERIFY2((*window)->TreeView1->Widget()->updatesEnabled() == updatesBefore, qPrintable(at));
        QVERIFY((*window)->Widget()->isVisible());
    }
}

TREELIST_TEST_MAIN(FailuresTest)
#include "tst_failures.moc"
