// What one step of a position walk costs: AbsoluteIndex of a tree's last node, a fresh pre-order
// walk from its first node, over the program's own nodes as a fresh tree lays them, beside the
// same walk over plain 24-byte nodes (first child, next sibling, parent) laid side by side in
// walk order, of the same shape, in the same process, the two taking turns.
// Arguments: flat|grouped|chain, the number of entries. Prints one line: shape, entries, ns a
// step on the program's nodes, ns a step on the plain ones, each the lowest of its runs.
#include "PlainWalk.h"
#include "Shape.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int runs = 15;
const int groupSize = 200;
const int chainDepth = 2000;

// The shapes of the command benchmark: every entry at top level; top-level entries of 200
// children each; a chain 2,000 levels deep, each level with leaves beside its link.
std::vector<ShapeEntry> shapeOf(const std::string& shape, int size) {
    std::vector<ShapeEntry> entries;
    entries.reserve(std::size_t(size));
    const QString label = QStringLiteral("e");
    if (shape == "flat") {
        for (int i = 0; i < size; ++i)
            entries.push_back({label, 0});
    } else if (shape == "grouped") {
        while (int(entries.size()) < size) {
            entries.push_back({label, 0});
            for (int c = 0; c < groupSize && int(entries.size()) < size; ++c)
                entries.push_back({label, 1});
        }
    } else {
        const int beside = std::max(1, size / chainDepth - 1);
        for (int level = 0; level < chainDepth; ++level)
            entries.push_back({label, level});
        for (int level = chainDepth - 1; level >= 0; --level) {
            for (int i = 0; i < beside; ++i)
                entries.push_back({label, level});
        }
    }
    return entries;
}

struct PlainNode {
    PlainNode* firstChild = nullptr;
    PlainNode* next = nullptr;
    PlainNode* parent = nullptr;
};
static_assert(sizeof(PlainNode) == 24);

// The plain nodes of a shape, in walk order.
std::vector<PlainNode> plainOf(const std::vector<ShapeEntry>& entries) {
    std::vector<PlainNode> nodes(entries.size());
    // The last node made on each level down to the current one.
    std::vector<PlainNode*> path;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto depth = std::size_t(entries[i].depth);
        PlainNode* node = &nodes[i];
        if (depth < path.size()) {
            path[depth]->next = node;
            path.resize(depth + 1);
            path[depth] = node;
        } else {
            if (!path.empty())
                path.back()->firstChild = node;
            path.push_back(node);
        }
        node->parent = depth > 0 ? path[depth - 1] : nullptr;
    }
    return nodes;
}

template <class Walk> double nanosecondsAStep(Walk walk, int steps) {
    QElapsedTimer timer;
    timer.start();
    const int walked = walk();
    const double ns = double(timer.nsecsElapsed());
    if (walked != steps)
        qFatal("the walk took %d steps, not %d", walked, steps);
    return ns / steps;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_walk flat|grouped|chain ENTRIES\n");
        return 2;
    }
    const std::string shape = argv[1];
    const int size = std::stoi(argv[2]);
    const std::vector<ShapeEntry> entries = shapeOf(shape, size);
    const std::vector<PlainNode> plain = plainOf(entries);
    TestWindow window;
    window.build(entries);
    const TTreeNode* last = window.nodes().Item(window.nodes().Count() - 1);
    const int steps = int(entries.size()) - 1;

    double program = std::numeric_limits<double>::infinity();
    double floor = program;
    for (int run = 0; run < runs; ++run) {
        program = std::min(program, nanosecondsAStep([&] { return last->AbsoluteIndex(); }, steps));
        floor = std::min(
            floor,
            nanosecondsAStep([&] { return plainPosition(&plain.front(), &plain.back()); }, steps));
    }
    std::printf("%s\t%d\t%.3f\t%.3f\n", shape.c_str(), size, program, floor);
    return 0;
}
