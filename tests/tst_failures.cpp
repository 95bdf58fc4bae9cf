// Out of memory at every allocation the program's own code makes, in every command: the
// command stops, the failure is reported once, and the records, the nodes and the view are
// exactly as before the click, with nothing leaked. Then memory that stays exhausted, a
// report that cannot be shown, and a failure inside Qt, which stops the process cleanly.
//
// This binary replaces the global allocation functions with a counter: armed, it fails the
// k-th allocation of the program's own code (inside a handler, outside any call into Qt), and
// each command runs with k = 0, 1, 2, ... until it completes.
#include "TestMain.h"
#include "TestWindow.h"

#include "vcl/SlotPool.h"
#include "vcl/qt/AllocationOrigin.h"

#include "vcl/qt/TreeControl.h"
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <unistd.h>

namespace {

struct Counter {
    long seen = 0;    // the program's own allocations since the counter was armed
    long failAt = -1; // the one to fail, counted from 0; -1 for none
    bool failAll = false;
    bool failInsideQt = false;        // fail Qt's next allocation inside a handler
    bool keepFailingInsideQt = false; // and every one after it
    long liveOwn = 0;                 // the program's own allocations not freed yet
} counter;

// Each block carries a tag before it saying whose it is.
constexpr std::size_t tagSize = alignof(std::max_align_t);
constexpr unsigned ownTag = 0x6f776e21;
constexpr unsigned otherTag = 0x71742121;

void* allocate(std::size_t size) {
    const bool own = AllocationOrigin::ownCode();
    if (own && (counter.failAll || counter.seen++ == counter.failAt))
        throw std::bad_alloc();
    if (counter.failInsideQt && AllocationOrigin::qtInsideHandler()) {
        counter.failInsideQt = counter.keepFailingInsideQt;
        throw std::bad_alloc();
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + tagSize));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<unsigned*>(block) = own ? ownTag : otherTag;
    counter.liveOwn += own ? 1 : 0;
    return block + tagSize;
}

void release(void* memory) noexcept {
    if (!memory)
        return;
    unsigned char* block = static_cast<unsigned char*>(memory) - tagSize;
    counter.liveOwn -= *reinterpret_cast<unsigned*>(block) == ownTag ? 1 : 0;
    std::free(block);
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
// Over-aligned blocks carry no tag; the program's own code makes none.
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

class FailuresTest : public QObject {
    Q_OBJECT

private slots:
    // Every record and node an allocation of its own, so that each can fail.

    void cleanupTestCase() {
        qInfo("own allocation points failed: %ld, in %ld situations", pointsFailed, situations);
    }
    void cleanup() { counter = Counter{.liveOwn = counter.liveOwn}; }

    void everyOwnAllocationFailureLeavesEverythingAsBefore_data();
    void everyOwnAllocationFailureLeavesEverythingAsBefore();
    void memoryThatStaysExhaustedIsReported_data();
    void memoryThatStaysExhaustedIsReported();
    void aReportThatCannotBeShownGoesToStandardError();
    void openingANodeByHandNeedsNoMemory_data();
    void openingANodeByHandNeedsNoMemory();
    void deletingDeepInAChainNeedsNoMemory_data();
    void deletingDeepInAChainNeedsNoMemory();
    void aFailureInsideQtStopsTheProcessCleanly_data();
    void aFailureInsideQtStopsTheProcessCleanly();

private:
    long pointsFailed = 0;
    long situations = 0;
};

namespace {

enum class Command { AddSibling, AddSubItem, Delete, Up, Down };

// Everything a failed command must leave as it was: the records, where they live and what
// they hold; the nodes, which they are, their labels and parents; and the control's rows, its
// selection and its drawing.
struct Snapshot {
    std::vector<std::pair<const z*, QString>> records;
    std::vector<std::tuple<const TTreeNode*, QString, const TTreeNode*>> nodes;
    std::vector<const TTreeNode*> rows;
    const TTreeNode* selected = nullptr;
    const TTreeNode* current = nullptr;
    bool drawing = true;
    long live = 0;

    explicit Snapshot(const TTreeView& view) : live(z::live()) {
        const z* element = head;
        for (const QString& text : ::records()) {
            records.emplace_back(element, text);
            element = element->next;
        }
        for (const TTreeNode* node = view.Items->GetFirstNode(); node; node = node->GetNext())
            nodes.emplace_back(node, toQ(node->Text()), node->Parent());
        const auto& tree = static_cast<const TreeControl&>(*view.Widget());
        for (int row = 0; row < tree.shownRowCount(); ++row)
            rows.push_back(tree.shownRow(row));
        selected = tree.selected();
        current = tree.current();
        drawing = tree.viewport()->updatesEnabled();
    }
    bool operator==(const Snapshot&) const = default;
};

void press(TestWindow& window, Command command) {
    window.setSubItem(command == Command::AddSubItem);
    TButton* buttons[] = {window->Button1, window->Button1, window->Button2, window->Button3,
                          window->Button4};
    TestWindow::click(buttons[int(command)]);
}

// Texts of 500 characters, far beyond what any string type keeps inside itself: each lives
// in a block of its own, in the records as in Qt's items, whatever the string type does.
constexpr int longLength = 500;

// The shape with each label made long.
QString lengthened(const QString& shape, bool long_) {
    if (!long_)
        return shape;
    const QString tail = QStringLiteral("-long-label").repeated(longLength / 11);
    QString out;
    for (const QChar c : shape)
        out += c.isLetter() ? QString(c) + tail : QString(c);
    return out;
}

// A window holding the tree, with the selection made.
void prepare(std::optional<TestWindow>& window, const QString& tree, const QString& selected) {
    window.emplace();
    // The tree is built as in use, by the program's own code: a command that replaces
    // something the build made (a full array of children by a larger one) frees an allocation
    // of its own for the one it leaves.
    const AllocationOrigin::Handler asInUse;
    if (tree == "emptied") {
        window->build("A");
        window->select("A");
        TestWindow::click((*window)->Button2);
    } else if (!tree.isEmpty()) {
        window->build(tree);
    }
    window->select(selected);
}

const char* nameOf(Command command) {
    const char* names[] = {"add", "add sub-item", "delete", "up", "down"};
    return names[int(command)];
}

const Command allCommands[] = {Command::AddSibling, Command::AddSubItem, Command::Delete,
                               Command::Up, Command::Down};

} // namespace

Q_DECLARE_METATYPE(Command)

void FailuresTest::everyOwnAllocationFailureLeavesEverythingAsBefore_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("longTexts");

    for (const Command command : allCommands) {
        for (const bool longTexts : {false, true}) {
            const char* length = longTexts ? "long texts" : "short texts";
            const QString tree = lengthened("A(B,C(D)),E(F(G),H),I", longTexts);
            for (const QString label : {"", "A", "B", "C", "D", "E", "F", "G", "H", "I"})
                QTest::addRow("%s, %s selected, %s", nameOf(command),
                              label.isEmpty() ? "nothing" : qPrintable(label), length)
                    << tree << lengthened(label, longTexts) << command << longTexts;
            QTest::addRow("%s, empty tree, %s", nameOf(command), length)
                << ""
                << "" << command << longTexts;
            QTest::addRow("%s, emptied tree, %s", nameOf(command), length)
                << "emptied"
                << "" << command << longTexts;
            // A flat tree, and a deep one whose last node, which Add selects when nothing is,
            // lies under collapsed parents that selecting it expands.
            for (const auto& [shape, other] :
                 {std::pair{"flat", "A,B,C"}, {"deep", "A(B(C(D)))"}}) {
                for (const QString label : {"", "A", "B", "C", "D"}) {
                    if (label == "D" && std::string(shape) == "flat")
                        continue;
                    QTest::addRow("%s, %s tree, %s selected, %s", nameOf(command), shape,
                                  label.isEmpty() ? "nothing" : qPrintable(label), length)
                        << lengthened(other, longTexts) << lengthened(label, longTexts) << command
                        << longTexts;
                }
            }
        }
    }
}

void FailuresTest::everyOwnAllocationFailureLeavesEverythingAsBefore() {
    QFETCH(QString, tree);
    QFETCH(QString, selected);
    QFETCH(Command, command);
    QFETCH(bool, longTexts);

    ++situations;
    const QString text = longTexts ? QString(longLength, u'ж') : QStringLiteral("Edit");
    for (long failing = 0;; ++failing) {
        std::optional<TestWindow> window;
        prepare(window, tree, selected);
        window->setEdits({text + "1", text + "2", text + "3", text + "4", text + "5"});
        Snapshot expected(*(*window)->TreeView1);
        // With nothing selected, Add first selects the last node, and that selection stays,
        // with the node's parents opened to show it.
        TTreeNodes& nodes = window->nodes();
        if (command <= Command::AddSubItem && !expected.selected && nodes.Count() > 0) {
            TTreeNode* last = nodes.Item(nodes.Count() - 1);
            expected.selected = expected.current = last;
            expected.rows.clear();
            for (TTreeNode* node = nodes.GetFirstNode(); node; node = node->GetNext()) {
                bool shown = true;
                for (TTreeNode* a = node->Parent(); a && shown; a = a->Parent())
                    shown = a->Expanded() || a->Holds(last);
                if (shown)
                    expected.rows.push_back(node);
            }
        }
        const long ownBefore = counter.liveOwn;

        counter.seen = 0;
        counter.failAt = failing;
        press(*window, command);
        counter.failAt = -1;
        if (counter.seen <= failing) {
            // The command completed without reaching the armed allocation: all are covered.
            QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u' ')));
            break;
        }
        ++pointsFailed;

        const QString at = QStringLiteral("own allocation %1 failed").arg(failing);
        QVERIFY2(window->errors == QStringList{"Out of memory"},
                 qPrintable(at + ": reported " + window->errors.join(u'|')));
        window->errors.clear();
        QVERIFY2(Snapshot(*(*window)->TreeView1) == expected,
                 qPrintable(at + ": something changed"));
        QVERIFY2(
            counter.liveOwn == ownBefore,
            qPrintable(at +
                       QStringLiteral(": %1 allocations leaked").arg(counter.liveOwn - ownBefore)));
        QVERIFY((*window)->Widget()->isVisible());
    }
}

void FailuresTest::memoryThatStaysExhaustedIsReported_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("after");

    // Deleting needs no memory, so it goes through.
    const QString tree = "A(B,C(D)),E";
    const std::tuple<Command, QString, QString> cases[] = {
        {Command::AddSibling, "B", tree},
        {Command::AddSubItem, "B", tree},
        {Command::Up, "C", tree},
        {Command::Down, "B", tree},
        {Command::Delete, "B", "A(C(D)),E"},
    };
    for (const auto& [command, selected, after] : cases) {
        for (const bool errorBox : {false, true})
            QTest::addRow("%s, %s", nameOf(command),
                          errorBox ? "in the error box" : "reported to the program")
                << command << lengthened(selected, true) << errorBox << lengthened(after, true);
    }
}

// Every allocation of the program's own code fails from the first one on, the report's
// included: the report needs none, the window stays, and nothing changed.
void FailuresTest::memoryThatStaysExhaustedIsReported() {
    QFETCH(Command, command);
    QFETCH(QString, selected);
    QFETCH(bool, errorBox);
    QFETCH(QString, after);

    std::optional<TestWindow> window;
    prepare(window, lengthened("A(B,C(D)),E", true), selected);
    const Snapshot before(*(*window)->TreeView1);
    QString shown;
    if (errorBox) {
        Application->OnException = nullptr;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
    }

    counter.failAll = true;
    press(*window, command);
    counter.failAll = false;

    const bool failed = command != Command::Delete;
    if (errorBox)
        QCOMPARE(shown, failed ? "Out of memory." : "");
    else
        QCOMPARE(window->errors, failed ? QStringList{"Out of memory"} : QStringList{});
    QCOMPARE(treeShape(*(*window)->TreeView1), after);
    QVERIFY(!failed || Snapshot(*(*window)->TreeView1) == before);
    QVERIFY((*window)->Widget()->isVisible());
}

void FailuresTest::aReportThatCannotBeShownGoesToStandardError() {
    std::optional<TestWindow> window;
    prepare(window, "A", "A");
    Application->OnException = [](TObject*, const String&) { throw std::bad_alloc(); };
    QTemporaryFile file;
    QVERIFY(file.open());
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    if (savedStderr < 0)
        QFAIL("standard error cannot be saved");
    QVERIFY(dup2(file.handle(), STDERR_FILENO) >= 0);

    counter.failAll = true;
    press(*window, Command::AddSibling);
    counter.failAll = false;

    std::fflush(stderr);
    QVERIFY(dup2(savedStderr, STDERR_FILENO) >= 0);
    close(savedStderr);
    file.seek(0);
    QCOMPARE(file.readAll(), "treelist: Out of memory\n");
    QCOMPARE(treeShape(*(*window)->TreeView1), "A");
    QVERIFY((*window)->Widget()->isVisible());
}

// Finding a position deep in a chain walks down every level, and remembers its place on each
// in room the tree made as it grew: with memory exhausted, deleting still goes through.
void FailuresTest::deletingDeepInAChainNeedsNoMemory_data() {
    QTest::addColumn<int>("deleted");
    QTest::newRow("its deepest node") << 3000;
    QTest::newRow("a node half-way down") << 1500;
    QTest::newRow("its top") << 0;
}

void FailuresTest::deletingDeepInAChainNeedsNoMemory() {
    QFETCH(int, deleted);
    constexpr int levels = 3001;
    std::vector<ShapeEntry> entries;
    entries.reserve(levels);
    for (int level = 0; level < levels; ++level)
        entries.push_back({QString::number(level), level});
    std::optional<TestWindow> window;
    window.emplace();
    {
        const AllocationOrigin::Handler asInUse;
        window->build(entries);
    }
    window->selectAt(deleted);

    counter.failAll = true;
    press(*window, Command::Delete);
    counter.failAll = false;

    QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u' ')));
    QCOMPARE(window->nodes().Count(), deleted);
    QCOMPARE(listLength(), long(deleted));
}

// Opening a node by hand needs no memory of the layer's own: the rows that show beneath it go
// into the control's index of rows, made of the nodes' own links, by a walk that needs no
// stack, down through the open nodes beneath it.
void FailuresTest::openingANodeByHandNeedsNoMemory_data() {
    QTest::addColumn<QString>("tree");
    QTest::newRow("leaves beneath") << "A(B,C),D";
    QString chain = "B";
    for (int level = 300; level > 0; --level)
        chain = QString("C%1(%2)").arg(level).arg(chain);
    QTest::newRow("open nodes 300 levels deep beneath") << "A(" + chain + "),D";
}

void FailuresTest::openingANodeByHandNeedsNoMemory() {
    QFETCH(QString, tree);
    std::optional<TestWindow> window;
    prepare(window, tree, "");
    TTreeNode* A = window->node("A");
    for (TTreeNode* node = A->GetNext(); node && A->Holds(node); node = node->GetNext()) {
        if (node->HasChildren() && !node->Expanded())
            node->Expand(false);
    }
    const QRect row = window->tree().rowRect(*A);
    const QPoint button(row.left() - TreeControl::indentation / 2, row.center().y());
    counter.failAll = true;
    QTest::mouseClick(window->tree().viewport(), Qt::LeftButton, {}, button);
    counter.failAll = false;
    QVERIFY2(window->errors.isEmpty(), qPrintable(window->errors.join(u' ')));
    QVERIFY(A->Expanded());
    QCOMPARE(treeShape(*(*window)->TreeView1), tree);
    QCOMPARE(window->tree().shownRowCount(), window->nodes().Count());
    const QString violation = layoutViolation(*(*window)->TreeView1);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
}

// Run in a process of its own (see main): the first allocation Qt makes inside a command
// fails, and the process must end there, not carry on with a broken view: with the window
// hidden and the box made at start-up saying why, or, when memory stays exhausted and even
// that box cannot be shown, on standard error.
void FailuresTest::aFailureInsideQtStopsTheProcessCleanly_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("said");
    QTest::newRow("once: the box says so")
        << "--fail-inside-qt-once"
        << "box: Out of memory inside the tree view; the window must close\\., window hidden";
    QTest::newRow("for good: standard error says so")
        << "--fail-inside-qt-for-good"
        << "treelist: out of memory inside Qt while [a-z ]+; stopping before the tree view can "
           "part from the entries";
}

void FailuresTest::aFailureInsideQtStopsTheProcessCleanly() {
    QFETCH(QString, failing);
    QFETCH(QString, said);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", QGuiApplication::platformName());
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {failing});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), EXIT_FAILURE);
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    // Qt may say things of its own on the way; the line wanted stands alone, and nothing runs on.
    const QRegularExpression line('^' + said + '$', QRegularExpression::MultilineOption);
    QVERIFY2(line.match(stderrText).hasMatch(), qPrintable(stderrText));
    QVERIFY2(!stderrText.contains("still running"), qPrintable(stderrText));
}

namespace {

// The process of the test above: a click on "Добавить" whose first allocation inside Qt fails.
// What the box says, and whether the window is hidden by then, goes to standard error.
int failInsideQt(bool forGood) {
    TestWindow window;
    window.build("A");
    QTimer watcher;
    watcher.callOnTimeout([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "box: %s, window %s\n", qPrintable(box->text()),
                         window->Widget()->isVisible() ? "shown" : "hidden");
            box->accept();
        }
    });
    watcher.start(20);
    counter.keepFailingInsideQt = forGood;
    counter.failInsideQt = true;
    TestWindow::click(window->Button1);
    std::fputs("still running after the failure\n", stderr);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Every slot an allocation of its own, from the first text on, so that each is failed alone.
    SlotPool::separate();
    TApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--fail-inside-qt-once" || mode == "--fail-inside-qt-for-good")
        return failInsideQt(mode == "--fail-inside-qt-for-good");
    FailuresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failures.moc"
