// What the tree control costs for what a user does to many rows at once, and that what it does
// for one row costs the same however many rows the tree holds:
// - expanding a node of 100,000 children, and collapsing it, through to the repaint, beside a
//   bare QTreeWidget doing the same;
// - closing the window with 200,000 entries, beside a window with a bare QTreeWidget of as many
//   items;
// - a repaint, a click that selects a label, a row added and one deleted, and a node of ten
//   children opened and closed, on a flat tree of 1,000 entries and of 1,000,000.
// Each figure is the median of its runs in this process; prints one line each: what, then ms.
#include "TestWindow.h"

#include "vcl/TApplication.h"
#include "vcl/qt/TreeControl.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int runs = 7;

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

template <class Act> double milliseconds(Act act) {
    QElapsedTimer timer;
    timer.start();
    act();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of runs, each made by act after prepare, untimed.
template <class Prepare, class Act> double medianOf(Prepare prepare, Act act) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        settle();
        times.push_back(milliseconds(act));
    }
    return median(times);
}

std::vector<ShapeEntry> flat(int count) {
    std::vector<ShapeEntry> entries;
    entries.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        entries.push_back({QStringLiteral("e%1").arg(i), 0});
    return entries;
}

void print(const QByteArray& what, double ms) {
    std::printf("%s\t%.3f\n", what.constData(), ms);
    std::fflush(stdout);
}

void expandingManyChildren() {
    constexpr int children = 100000;
    std::vector<ShapeEntry> entries{{QStringLiteral("P"), 0}};
    for (int i = 0; i < children; ++i)
        entries.push_back({QStringLiteral("c%1").arg(i), 1});
    entries.push_back({QStringLiteral("after"), 0});
    {
        TestWindow window;
        window.build(entries);
        TTreeNode* P = window.nodes().GetFirstNode();
        print("expand 100,000 children",
              medianOf([&] { P->Collapse(false); }, [&] { P->Expand(false); }));
        print("collapse 100,000 children",
              medianOf([&] { P->Expand(false); }, [&] { P->Collapse(false); }));
    }
    QWidget window;
    window.resize(397, 209);
    auto* view = new QTreeWidget(&window);
    view->setGeometry(8, 35, 381, 142);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    auto* P = new QTreeWidgetItem(view, QStringList{"P"});
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < children; ++i)
        items << new QTreeWidgetItem(QStringList{QStringLiteral("c%1").arg(i)});
    P->addChildren(items);
    new QTreeWidgetItem(view, QStringList{"after"});
    window.show();
    settle();
    print("bare QTreeWidget: expand 100,000 children",
          medianOf([&] { P->setExpanded(false); }, [&] { P->setExpanded(true); }));
    print("bare QTreeWidget: collapse 100,000 children",
          medianOf([&] { P->setExpanded(true); }, [&] { P->setExpanded(false); }));
}

void closingTheWindow() {
    constexpr int count = 200000;
    const std::vector<ShapeEntry> entries = flat(count);
    std::optional<TestWindow> window;
    print("close the window with 200,000 entries", medianOf(
                                                       [&] {
                                                           window.emplace();
                                                           window->build(entries);
                                                       },
                                                       [&] { window.reset(); }));
    std::optional<QWidget> bare;
    print("bare QTreeWidget: close the window with 200,000 items",
          medianOf(
              [&] {
                  bare.emplace();
                  bare->resize(397, 209);
                  auto* view = new QTreeWidget(&*bare);
                  view->setGeometry(8, 35, 381, 142);
                  view->setHeaderHidden(true);
                  view->setUniformRowHeights(true);
                  QList<QTreeWidgetItem*> items;
                  for (int i = 0; i < count; ++i)
                      items << new QTreeWidgetItem(QStringList{QStringLiteral("e%1").arg(i)});
                  view->addTopLevelItems(items);
                  bare->show();
              },
              [&] { bare.reset(); }));
}

// What one row's change costs the control, on a flat tree of the given size; the same cases
// at every size, on rows at its middle.
void oneRow(int count) {
    TestWindow window;
    window.build(flat(count));
    window->TreeView1->Widget()->setFocus();
    TreeControl& tree = window.tree();
    TTreeNodes& nodes = window.nodes();
    TTreeNode* middle = nodes.Item(count / 2);
    tree.scrollTo(*middle, TreeControl::Scroll::ToTop);
    settle();
    const QByteArray size = QByteArray::number(count);
    print("repaint, " + size, medianOf([] {}, [&] { tree.viewport()->repaint(); }));
    const QPoint onLabel = tree.rowRect(*middle->getNextSibling()).topLeft() + QPoint(4, 8);
    print("click that selects a label, " + size,
          medianOf([&] { tree.makeCurrent(middle, true); },
                   [&] { QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, onLabel); }));
    TTreeNode* added = nullptr;
    print("a row added, " + size,
          medianOf([&] { nodes.Delete(added); },
                   [&] { added = nodes.Insert(middle->getNextSibling(), u"added"); }));
    print("a row deleted, " + size,
          medianOf([&] { added = nodes.Insert(middle->getNextSibling(), u"added"); },
                   [&] { nodes.Delete(added); }));
    for (int i = 0; i < 10; ++i)
        nodes.AddChild(middle, u"child");
    print("ten children shown, " + size,
          medianOf([&] { middle->Collapse(false); }, [&] { middle->Expand(false); }));
    print("ten children hidden, " + size,
          medianOf([&] { middle->Expand(false); }, [&] { middle->Collapse(false); }));
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    expandingManyChildren();
    closingTheWindow();
    oneRow(1000);
    oneRow(1000000);
    return 0;
}
