// A tree of labels written as short text.
#include "Shape.h"

#include <stdexcept>

namespace {

// Reads shape text into nested nodes by recursive descent, writes such nodes back as text, and
// flattens them into pre-order entries with depths. The parser's forest and node methods call each
// other and share one read position that only moves forward. Commas and parentheses have no
// escape, so a label containing one doesn't survive render followed by parse.
class Parser {
public:
    explicit Parser(const QString& text) : text_(text) {}

    std::vector<Shape> forest() {
        std::vector<Shape> nodes;
        // Empty text and "()" both give no nodes, but "A," gives A and a second node with an empty
        // label.
        if (atEnd() || peek() == u')')
            return nodes;
        nodes.push_back(node());
        while (!atEnd() && peek() == u',') {
            ++at_;
            nodes.push_back(node());
        }
        return nodes;
    }

    void expectEnd() const {
        if (!atEnd())
            fail();
    }

private:
    Shape node() {
        Shape shape;
        while (!atEnd() && !QStringLiteral(",()").contains(peek()))
            shape.label += text_[at_++];
        if (!atEnd() && peek() == u'(') {
            ++at_;
            shape.children = forest();
            if (atEnd() || peek() != u')')
                fail();
            ++at_;
        }
        return shape;
    }

    bool atEnd() const { return at_ >= text_.size(); }
    QChar peek() const { return text_[at_]; }
    [[noreturn]] void fail() const {
        throw std::invalid_argument("malformed shape: " + text_.toStdString());
    }

    // Held by reference, so the text has to outlive the parser.
    const QString& text_;
    qsizetype at_ = 0;
};

void collect(const std::vector<Shape>& forest, int depth, std::vector<ShapeEntry>& out) {
    for (const Shape& node : forest) {
        out.push_back({node.label, depth});
        collect(node.children, depth + 1, out);
    }
}

} // namespace

std::vector<Shape> Shape::parse(const QString& text) {
    Parser parser(text);
    std::vector<Shape> forest = parser.forest();
    // forest stops at an unmatched closing parenthesis, so "A)B" is rejected here instead of
    // quietly losing its tail.
    parser.expectEnd();
    return forest;
}

QString Shape::render(const std::vector<Shape>& forest) {
    QStringList parts;
    for (const Shape& node : forest)
        parts << (node.children.empty() ? node.label
                                        : node.label + u'(' + render(node.children) + u')');
    return parts.join(u',');
}

std::vector<ShapeEntry> preorder(const std::vector<Shape>& forest) {
    std::vector<ShapeEntry> out;
    collect(forest, 0, out);
    return out;
}
