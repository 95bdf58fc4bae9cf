// What a screen reader meets for one row of a tree view: the row's label, whether it is
// selected, current, openable and open, and where it lies. Private to the layer.
#pragma once

#include <QAccessibleInterface>

class QTreeWidgetItem;
class TreeWidget;

class TreeItemAccessible : public QAccessibleInterface {
public:
    TreeItemAccessible(TreeWidget& view, QTreeWidgetItem& item) : view_(view), item_(item) {}

    QTreeWidgetItem& item() const { return item_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;

private:
    // The view outlives this: it deletes the interfaces of its rows before it goes, and the
    // interface of a row before the row goes.
    TreeWidget& view_;
    QTreeWidgetItem& item_;
};
