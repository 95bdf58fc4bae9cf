// A tree view with lines, expand buttons, in-place label editing and one selected node.
#pragma once

#include "vcl/TControl.h"
#include "vcl/TTreeNodes.h"

#include <memory>

class TreeControl;

class TTreeView : public TControl {
public:
    explicit TTreeView(TControl& parent);
    ~TTreeView() override;

    // The node the view shows highlighted, or none. A node that merely holds the focus frame
    // is not selected: what the user sees selected is what a command acts on.
    TTreeNode* Selected() const;
    // Selects the node (none clears the selection), expanding its parents to show it.
    void SetSelected(TTreeNode* node);
    int Indent() const;
    // A tree view has no caption, so a screen reader names it by its control name.
    void SetName(const String& name) override;

private:
    TreeControl& control() const;
    std::unique_ptr<TTreeNodes> nodes_;

public:
    TTreeNodes* const Items;
};
