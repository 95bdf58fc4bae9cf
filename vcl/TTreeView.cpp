// A tree view with lines, expand buttons, in-place label editing and one selected node.
#include "vcl/TTreeView.h"

#include "vcl/qt/NodeItem.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeWidget.h"

TTreeView::TTreeView(TControl& parent)
    : TControl(new TreeWidget(parent.Widget())), nodes_(std::make_unique<TTreeNodes>(view())),
      Items(nodes_.get()) {}

// The node list goes first; Qt then deletes the items, each its node, touching no list.
TTreeView::~TTreeView() = default;

TreeWidget& TTreeView::view() const {
    return static_cast<TreeWidget&>(*Widget());
}

TTreeNode* TTreeView::Selected() const {
    return NodeItem::nodeOf(view().selectedItem());
}

void TTreeView::SetSelected(TTreeNode* node) {
    qtCall("selecting a node", [&] {
        view().makeCurrent(node ? &node->Handle() : nullptr, true);
        if (node)
            view().scrollToItem(&node->Handle());
    });
    // Scrolling to the node expands its parents, and their rows are counted.
    view().reportLostRows();
}

int TTreeView::Indent() const {
    return view().indentation();
}

void TTreeView::SetName(const String& name) {
    TControl::SetName(name);
    view().setAccessibleName(toQString(name));
}
