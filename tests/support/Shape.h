// A tree of labels written as short text, e.g. "A(B,C(D)),E": top-level entries A and E,
// A with children B and C, C with child D. Tests build fixtures from it and compare the
// window's tree against it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct Shape {
    QString label;
    std::vector<Shape> children;

    // The top-level entries written in text; throws std::invalid_argument on a malformed one.
    static std::vector<Shape> parse(const QString& text);
    static QString render(const std::vector<Shape>& forest);
};

// Every label of a forest in pre-order, each with its depth.
struct ShapeEntry {
    QString label;
    int depth;
};
std::vector<ShapeEntry> preorder(const std::vector<Shape>& forest);
