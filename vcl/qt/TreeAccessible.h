// What a screen reader meets for a tree view: a tree whose children are the rows it shows,
// top to bottom, and nothing else. Private to the layer.
#pragma once

#include <QAccessibleWidget>

class TreeControl;

class TreeAccessible : public QAccessibleWidget {
public:
    explicit TreeAccessible(TreeControl& control);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    TreeControl& control() const;
};
