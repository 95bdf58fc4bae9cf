// The in-place editing of a tree control's labels, as the classic control edits them: the
// editor opens over the label with its text selected and stays over it as the view scrolls;
// Enter, a click elsewhere, the focus leaving or another row made current keep what was
// typed, Esc drops it, and Tab and Shift+Tab keep it and move on in the window's tab order.
// When the edit ends the focus goes straight back to the tree. Private to the layer.
#pragma once

#include "vcl/qt/LabelEditor.h"

#include <QObject>
#include <QPointer>

class TTreeNode;
class TreeControl;

class LabelEditing : public QObject {
public:
    explicit LabelEditing(TreeControl& control) : control_(control) {}
    ~LabelEditing() override;
    LabelEditing(const LabelEditing&) = delete;
    LabelEditing& operator=(const LabelEditing&) = delete;

    bool isOpen() const { return editor_ != nullptr; }
    // Opens the editor over node's label, unless it is open already.
    void open(TTreeNode& node);
    // Ends the edit: the label takes the editor's text when commit is set. May throw what
    // relabelling the node throws; the editor goes all the same.
    void close(bool commit);
    // Keeps the editor over its label, hidden while the label does not show.
    void place();
    // Before a subtree goes: an edit of one of its labels ends, dropping what was typed.
    void forgetSubtree(const TTreeNode& top);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TreeControl& control_;
    QPointer<LabelEditor> editor_;
    TTreeNode* edited_ = nullptr;
};
