// What an entry costs in memory: its record with its six texts, its node's links and body, and
// the node's copy of the label, each slot counted at its size, with every slot an allocation of
// its own so that the count holds them exactly, and the texts' entries, each counted at its size.
// Entries are added by the window's own command, as a user adds them.
#include "CountedAllocations.h"
#include "TestWindow.h"

#include "model/RecordText.h"
#include "vcl/SlotPool.h"
#include "vcl/TApplication.h"

#include <QTest>

namespace {

// The bound an entry with texts of 7 characters keeps to.
constexpr long long boundPerEntry = 300;

// Every pending repaint and layout done, and what they held let go.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class MemoryTest : public QObject {
    Q_OBJECT

private slots:
    void anEntryCostsAtMostItsBound_data();
    void anEntryCostsAtMostItsBound();
};

// clang-format off
void MemoryTest::anEntryCostsAtMostItsBound_data() {
    QTest::addColumn<bool>("subItems");
    QTest::newRow("entries added as siblings") << false;
    QTest::newRow("entries added each beneath the one before") << true;
}
// clang-format on

void MemoryTest::anEntryCostsAtMostItsBound() {
    QFETCH(bool, subItems);
    TestWindow window;
    window.setEdits({"Алексей", "Петрова", "Москва.", "улица 1", "7 (495)"});
    window.setSubItem(subItems);
    // The first entry fills the record made at start-up; the bound holds for those after it.
    TestWindow::click(window->Button1);
    settle();
    constexpr int entries = 200;
    // The texts' entries come in chunks, made once and kept: counted by the entries in use.
    const auto counted = [] {
        return liveBytes - static_cast<long long>(RecordText::chunkBytes()) +
               static_cast<long long>(RecordText::entriesInUse() * RecordText::entryBytes);
    };
    const long long before = counted();
    for (int i = 0; i < entries; ++i) {
        window.selectAt(window.nodes().Count() - 1);
        TestWindow::click(window->Button1);
    }
    settle();
    QCOMPARE(window.nodes().Count(), entries + 1);
    QVERIFY(window.errors.isEmpty());
    const long long perEntry = (counted() - before) / entries;
    qInfo("an entry with texts of 7 characters: %lld bytes", perEntry);
    QVERIFY2(perEntry <= boundPerEntry,
             qPrintable(QStringLiteral("an entry costs %1 bytes, more than %2")
                            .arg(perEntry)
                            .arg(boundPerEntry)));
}

int main(int argc, char* argv[]) {
    // Before any slot is taken: every slot an allocation of its own, counted at its size.
    SlotPool::separate();
    TApplication application(argc, argv);
    MemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_memory.moc"
