// A tree view's row as a screen reader meets it.
#include "vcl/qt/TreeItemAccessible.h"

#include "vcl/qt/TreeWidget.h"

bool TreeItemAccessible::isValid() const {
    return item_.treeWidget() == &view_;
}

QWindow* TreeItemAccessible::window() const {
    return parent()->window();
}

QAccessibleInterface* TreeItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(&view_);
}

QString TreeItemAccessible::text(QAccessible::Text type) const {
    return type == QAccessible::Name ? item_.text(0) : QString();
}

QRect TreeItemAccessible::rect() const {
    const QRect row = view_.visualItemRect(&item_);
    if (!row.isValid())
        return {};
    return row.translated(view_.viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TreeItemAccessible::state() const {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = item_.isSelected();
    state.focused = view_.hasFocus() && view_.currentItem() == &item_;
    state.expandable = item_.childCount() > 0;
    state.expanded = state.expandable && item_.isExpanded();
    const QRect row = view_.visualItemRect(&item_);
    state.invisible = row.height() <= 0;
    state.offscreen = !row.intersects(view_.viewport()->rect());
    return state;
}
