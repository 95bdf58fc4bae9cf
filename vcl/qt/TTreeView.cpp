// A tree view with lines, expand buttons, in-place label editing and one selected node.
#include "vcl/TTreeView.h"

#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"

TTreeView::TTreeView(TControl& parent)
    : TControl(new TreeControl(parent.Widget())), nodes_(std::make_unique<TTreeNodes>(control())),
      Items(nodes_.get()) {}

// The nodes go first, telling the control to let go of them; then the control.
TTreeView::~TTreeView() = default;

TreeControl& TTreeView::control() const {
    return static_cast<TreeControl&>(*Widget());
}

TTreeNode* TTreeView::Selected() const {
    return control().selected();
}

void TTreeView::SetSelected(TTreeNode* node) {
    qtCall("selecting a node", [&] { control().select(node); });
}

int TTreeView::Indent() const {
    return TreeControl::indentation;
}

void TTreeView::SetName(const String& name) {
    TControl::SetName(name);
    control().setAccessibleName(toQString(name));
}
