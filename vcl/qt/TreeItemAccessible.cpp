// A tree view's row as a screen reader meets it.
#include "vcl/qt/TreeItemAccessible.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"
#include "vcl/qt/UserCommand.h"

// A row has no QObject of its own, so its window is found through the control's interface.
QWindow* TreeItemAccessible::window() const {
    return parent()->window();
}

QAccessibleInterface* TreeItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(&control_);
}

// Only the name has text, the node's label; a request for a description, value or help gets an
// empty string.
QString TreeItemAccessible::text(QAccessible::Text type) const {
    return type == QAccessible::Name ? toQString(node_.Text()) : QString();
}

QRect TreeItemAccessible::rect() const {
    const QRect row = control_.rowRect(node_);
    // Tested before the move to screen coordinates, so that a row with no place gives a null
    // rectangle, not an empty one at some point of the screen. A row at (0, 36) in a viewport at
    // (200, 100) gives (200, 136).
    if (!row.isValid())
        return {};
    return row.translated(control_.viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TreeItemAccessible::state() const {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = control_.selected() == &node_;
    // Being selected does not depend on the focus, but being focused needs both the control's
    // focus and the current row.
    state.focused = control_.hasFocus() && control_.current() == &node_;
    state.expandable = node_.HasChildren();
    // Both states hang on having children: a childless node is neither expanded nor collapsed,
    // whatever Expanded() says.
    state.expanded = state.expandable && node_.Expanded();
    state.collapsed = state.expandable && !node_.Expanded();
    const QRect row = control_.rowRect(node_);
    state.invisible = row.height() <= 0;
    // A row partly in view is not offscreen; a null rectangle intersects nothing, so it counts as
    // offscreen as well as invisible.
    state.offscreen = !row.intersects(control_.viewport()->rect());
    return state;
}

// Each base has its own address within the object, so the cast must come before the type is lost
// in void*.
void* TreeItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool TreeItemAccessible::isSelected() const {
    return control_.selected() == &node_;
}

int TreeItemAccessible::rowIndex() const {
    return control_.rowOf(node_);
}

// Made once and kept, so the reference stays good; offering, describing and doing an action all
// compare with this same string.
const QString& TreeItemAccessible::expandAction() {
    static const QString name = QStringLiteral("expand");
    return name;
}

const QString& TreeItemAccessible::collapseAction() {
    static const QString name = QStringLiteral("collapse");
    return name;
}

const QString& TreeItemAccessible::editAction() {
    static const QString name = QStringLiteral("edit");
    return name;
}

QStringList TreeItemAccessible::actionNames() const {
    QStringList names;
    if (node_.HasChildren())
        names << (node_.Expanded() ? collapseAction() : expandAction());
    names << editAction();
    return names;
}

QString TreeItemAccessible::localizedActionDescription(const QString& name) const {
    if (name == expandAction())
        return QStringLiteral("Shows the entries beneath");
    if (name == collapseAction())
        return QStringLiteral("Hides the entries beneath");
    if (name == editAction())
        return QStringLiteral("Edits the label in place");
    return {};
}

// As the user would: a row opened or closed by its button, edited as F2 edits the current row.
void TreeItemAccessible::doAction(const QString& name) {
    asCommand([&] {
        // The state is tested again here because toggle works both ways: expanding a row that is
        // already open would close it.
        const bool opens = name == expandAction() && node_.HasChildren() && !node_.Expanded();
        const bool closes = name == collapseAction() && node_.Expanded();
        if (opens || closes) {
            control_.toggle(node_);
        } else if (name == editAction()) {
            // Chosen before the focus comes, since focus entering a tree with no selection selects
            // the first visible node.
            control_.choose(&node_);
            control_.setFocus(Qt::OtherFocusReason);
            control_.editing().open(node_);
        }
    });
}

// Answers by name alone, even for an action the row does not offer at the moment; an unknown name
// has no keys.
QStringList TreeItemAccessible::keyBindingsForAction(const QString& name) const {
    if (name == expandAction())
        return {QStringLiteral("Right")};
    if (name == collapseAction())
        return {QStringLiteral("Left")};
    if (name == editAction())
        return {QStringLiteral("F2")};
    return {};
}
