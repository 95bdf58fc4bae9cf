/*
 * Times five ways of covering the first half of a flat tree of n entries, n being the first
 * argument. AbsoluteIndex and elementAt run as the program has them, beside bare loops over Qt's
 * child items, sibling links and an array of node pointers. An evicting pass precedes each timed
 * one, so that none profits from memory the one before it loaded. Times are in milliseconds,
 * sorted before printing.
 */
#include "TestWindow.h"
#include "vcl/TApplication.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>
#include <vector>
#include <algorithm>
static std::vector<char> junk(96u << 20);
static long sink;
// Changes one byte in every 64 across 96 MiB, 1,572,864 writes, which pushes the tree's data out
// of any smaller cache.
static void evict() { for (std::size_t i = 0; i < junk.size(); i += 64) { junk[i]++; sink += junk[i]; } }
static QString rec(const QString& l, int d) { return l + "|" + l + "2|" + l + "3|" + l + "4|" + l + "5|" + QString::number(d); }
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    int n = atoi(argv[1]);
    QStringList s; for (int i = 0; i < n; ++i) s << "a" + QString::number(i);
    TestWindow w; w.build(s.join(','), rec);
    QApplication::processEvents();
    TTreeNode* mid = w.nodes().GetFirstNode(); for (int i = 0; i < n / 2; ++i) mid = mid->getNextSibling();
    std::vector<double> a, b, c, d, e;
    // Lists the nodes in sibling order, so that the last timed loop takes each address from the
    // array, not from the node before.
    std::vector<TTreeNode*> mirror; for (TTreeNode* x = w.nodes().GetFirstNode(); x; x = x->getNextSibling()) mirror.push_back(x);
    for (int r = 0; r < 15; ++r) {
        QElapsedTimer t;
        evict(); t.start(); sink += mid->AbsoluteIndex(); a.push_back(double(t.nsecsElapsed()) / 1e6);
        evict(); t.start(); sink += reinterpret_cast<long>(elementAt(n / 2)); b.push_back(double(t.nsecsElapsed()) / 1e6);
        QTreeWidgetItem* root = mid->Handle().treeWidget()->invisibleRootItem();
        evict(); t.start(); for (int i = 0; i < n / 2; ++i) sink += reinterpret_cast<long>(root->child(i)); c.push_back(double(t.nsecsElapsed()) / 1e6);
        evict(); t.start(); { TTreeNode* x = w.nodes().GetFirstNode(); for (int i = 0; i < n / 2; ++i) x = x->getNextSibling(); sink += reinterpret_cast<long>(x); } d.push_back(double(t.nsecsElapsed()) / 1e6);
        evict(); t.start(); for (int i = 0; i < n / 2; ++i) sink += reinterpret_cast<long>(mirror[std::size_t(i)]->getFirstChild()); e.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(a.begin(), a.end()); std::sort(b.begin(), b.end()); std::sort(c.begin(), c.end()); std::sort(d.begin(), d.end()); std::sort(e.begin(), e.end());
    // Of 15 sorted times, index 0 is the lowest and index 7 the median.
    std::printf("links %.3f  mirror+first %.3f\n", d[0], e[0]); std::printf("%d nodes: AbsoluteIndex %.3f  elementAt %.3f  array only %.3f ms (min)  med %.3f %.3f %.3f\n", n, a[0], b[0], c[0], a[7], b[7], c[7]);
}
