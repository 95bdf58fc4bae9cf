// Times what a very long label costs, on the real window on Qt's offscreen platform: one label
// of a mebibyte of characters, or of sixteen, at the top of 1,000 entries. A repaint of the
// tree, an Add whose first edit box holds such a label (and, apart, what the edit boxes take
// to hand their texts over), and the tip over the label; then what Qt's own edit box takes to
// hold such a text, pasted whole or typed to by one key. Prints one line a size: the label's
// length in characters, then each figure in ms, the median of 5 runs.
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include "vcl/qt/TreeControl.h"
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double milliseconds(const std::function<void()>& what) {
    QElapsedTimer timer;
    timer.start();
    what();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(const std::function<double()>& run) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void measure(qsizetype length) {
    const QString label(length, u'w');
    TestWindow window;
    std::vector<ShapeEntry> entries{{label, 0}};
    for (int i = 1; i < 1000; ++i)
        entries.push_back({QStringLiteral("e%1").arg(i), 0});
    window.build(entries);
    TreeControl* tree = &window.tree();
    settle();

    const double repaint =
        median([&] { return milliseconds([&] { tree->viewport()->repaint(); }); });

    const double handOver = median([&] {
        window.setEdits({label});
        return milliseconds([&] { String text = window->Edit1->Text(); });
    });
    const double add = median([&] {
        window.setEdits({label});
        window.select(QStringLiteral("e1"));
        const double ms = milliseconds([&] {
            TestWindow::click(window->Button1);
            settle();
        });
        window->TreeView1->SetSelected(window.nodes().Item(2));
        TestWindow::click(window->Button2);
        settle();
        return ms;
    });

    // The tip once its wait is over: what the pointer resting on the label costs.
    const double tip = median([&] {
        TTreeNode& node = *window.nodes().GetFirstNode();
        const double ms = milliseconds([&] {
            tree->tips().showFor(node);
            settle();
        });
        tree->tips().hide();
        return ms;
    });

    // The window's second edit box, as the user meets it: no length limit.
    auto& edit = *static_cast<QLineEdit*>(window->Edit2->Widget());
    QGuiApplication::clipboard()->setText(label);
    const double paste = median([&] {
        edit.clear();
        settle();
        return milliseconds([&] {
            edit.paste();
            settle();
        });
    });
    const double type = median([&] {
        edit.end(false);
        return milliseconds([&] {
            QTest::keyClick(&edit, Qt::Key_W);
            settle();
        });
    });
    if (edit.text().size() < length)
        qFatal("the edit box holds %lld characters of %lld",
               static_cast<long long>(edit.text().size()), static_cast<long long>(length));

    std::printf("%lld\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\n", static_cast<long long>(length),
                repaint, add, handOver, tip, paste, type);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    for (const qsizetype mebibytes : {1, 16})
        measure(mebibytes << 20);
    return 0;
}
