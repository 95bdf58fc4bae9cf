// What a screen reader meets for one row of a tree view: the row's label, whether it is
// selected, current, openable and open, and where it lies; and what it can do, as a native
// tree's rows offer it: open, close, and edit the label. Private to the layer.
#pragma once

#include <QAccessibleInterface>

class TTreeNode;
class TreeControl;

class TreeItemAccessible : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleTableCellInterface {
public:
    TreeItemAccessible(TreeControl& control, TTreeNode& node) : control_(control), node_(node) {}

    TTreeNode& node() const { return node_; }

    // The control deletes the interface of a row before its node goes, and those of all its
    // rows before it goes itself.
    bool isValid() const override { return true; }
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
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The actions a row offers now: open or close when it has children, and edit.
    static const QString& expandAction();
    static const QString& collapseAction();
    static const QString& editAction();
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

    // The row as a cell of the tree's one column.
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    TreeControl& control_;
    TTreeNode& node_;
};
