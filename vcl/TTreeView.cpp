// A tree view with lines, expand buttons, in-place label editing and one selected node.
#include "vcl/TTreeView.h"

#include "vcl/NodeItem.h"
#include "vcl/QtString.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

#include <limits>

namespace {

constexpr int indent = 19;

// Shows a node's full label as a tool tip, only when the view cannot show it whole.
class TreeWidget : public QTreeWidget {
public:
    explicit TreeWidget(QWidget* parent) : QTreeWidget(parent) {}

protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return QTreeWidget::viewportEvent(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString label = fullLabelAt(help->pos());
        if (label.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(label, Qt::WhiteSpaceNoWrap), viewport());
        return true;
    }

private:
    // The label at pos when it does not fit in view, else an empty string.
    QString fullLabelAt(const QPoint& pos) const {
        const QModelIndex index = indexAt(pos);
        if (!index.isValid())
            return {};
        const QRect shown = visualRect(index).intersected(viewport()->rect());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
        return needed > shown.width() ? index.data().toString() : QString();
    }
};

// Edits a label in place without Qt's default limit of 32,767 characters, which would cut a
// longer label short.
class LabelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(std::numeric_limits<int>::max());
        return editor;
    }
};

// Keeps the selection out of sight while the view lacks the focus.
void hideInactiveSelection(QWidget& view) {
    QPalette palette = view.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    view.setPalette(palette);
}

} // namespace

TTreeView::TTreeView(TControl& parent)
    : TControl(new TreeWidget(parent.Widget())), nodes_(std::make_unique<TTreeNodes>(view())),
      Items(nodes_.get()) {
    QTreeWidget& tree = view();
    tree.setColumnCount(1);
    tree.setHeaderHidden(true);
    tree.setIndentation(indent);
    tree.setRootIsDecorated(true);
    tree.setSortingEnabled(false);
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    tree.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    tree.setDragDropMode(QAbstractItemView::NoDragDrop);
    tree.setDragEnabled(false);
    tree.setItemDelegate(new LabelDelegate(&tree));
    hideInactiveSelection(tree);
}

// The node list goes first; Qt then deletes the items, each with its node, touching no list.
TTreeView::~TTreeView() = default;

QTreeWidget& TTreeView::view() const {
    return static_cast<QTreeWidget&>(*Widget());
}

TTreeNode* TTreeView::Selected() const {
    const QList<QTreeWidgetItem*> selected = view().selectedItems();
    return selected.isEmpty() ? nullptr : NodeItem::nodeOf(selected.first());
}

void TTreeView::SetSelected(TTreeNode* node) {
    QTreeWidget& tree = view();
    if (!node) {
        tree.clearSelection();
        return;
    }
    tree.setCurrentItem(&node->Handle());
    tree.scrollToItem(&node->Handle());
}

int TTreeView::Indent() const {
    return view().indentation();
}

void TTreeView::SetName(const String& name) {
    TControl::SetName(name);
    view().setAccessibleName(toQString(name));
}
