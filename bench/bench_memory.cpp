// What an entry costs in memory: how far the process's resident size grows when 200,000
// entries are built on the real window (on Qt's offscreen platform, laid out and painted),
// each with all five texts of one length, over the number of entries. Each length runs in a
// process of its own; freed memory goes back to the system before each reading.
// Prints one line: the texts' length in characters, then bytes per entry.
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int entryCount = 200000;
int textLength = 7;

long residentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

QString textOf(int i) {
    return QString::number(i).rightJustified(textLength, u'0');
}

QString record(const QString& label, int depth) {
    return QStringList{label, label, label, label, label, QString::number(depth)}.join(u'|');
}

void settle(TestWindow& window) {
    QCoreApplication::processEvents();
    window->TreeView1->Widget()->repaint();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    if (argc > 1)
        textLength = std::atoi(argv[1]);
    if (textLength < 6) {
        std::fprintf(stderr, "usage: bench_memory LENGTH (6 characters or more)\n");
        return 2;
    }
    std::vector<ShapeEntry> entries;
    entries.reserve(entryCount);
    for (int i = 0; i < entryCount; ++i)
        entries.push_back({textOf(i), 0});

    TestWindow window;
    settle(window);
    const long before = residentBytes();
    window.build(entries, record);
    settle(window);
    const long after = residentBytes();
    std::printf("%d\t%.0f\n", textLength, double(after - before) / entryCount);
    return 0;
}
