// A tree view's row as a screen reader meets it.
#include "vcl/qt/TreeItemAccessible.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"

// Answers a screen reader's queries about one row from the control's and node's state at the time
// of asking, caching nothing; place and visibility both rest on the control's rowRect.
QWindow* TreeItemAccessible::window() const {
    return parent()->window();
}

QAccessibleInterface* TreeItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(&control_);
}

QString TreeItemAccessible::text(QAccessible::Text type) const {
    return type == QAccessible::Name ? toQString(node_.Text()) : QString();
}

QRect TreeItemAccessible::rect() const {
    const QRect row = control_.rowRect(node_);
    if (!row.isValid())
        return {};
    // Accessibility wants screen coordinates: with the viewport's corner at (100, 200), a row at
    // (0, 20) is reported at (100, 220).
    return row.translated(control_.viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TreeItemAccessible::state() const {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = control_.selected() == &node_;
    state.focused = control_.hasFocus() && control_.current() == &node_;
    state.expandable = node_.HasChildren();
    // A node marked expanded but without children is not reported as open.
    state.expanded = state.expandable && node_.Expanded();
    const QRect row = control_.rowRect(node_);
    state.invisible = row.height() <= 0;
    // A row with height but wholly outside the viewport is offscreen, not invisible.
    state.offscreen = !row.intersects(control_.viewport()->rect());
    return state;
}
