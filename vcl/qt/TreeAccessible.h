// What a screen reader meets for a tree view: a tree whose children are the rows it shows,
// top to bottom, and nothing else (the view's hidden header is no part of it). Private to the
// layer.
#pragma once

#include <QAccessibleWidget>

class TreeWidget;

class TreeAccessible : public QAccessibleWidget {
public:
    explicit TreeAccessible(TreeWidget& view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    TreeWidget& view() const;
};
