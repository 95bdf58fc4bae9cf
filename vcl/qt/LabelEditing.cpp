// The in-place editing of a tree control's labels.
#include "vcl/qt/LabelEditing.h"

#include "vcl/TTreeNode.h"
#include "vcl/qt/LabelEditor.h"
#include "vcl/qt/QtCall.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeControl.h"
#include "vcl/qt/UserCommand.h"

#include <QKeyEvent>

#include <utility>

// The editor is a child widget of the control, deleted after this: it must not commit into a
// node then.
LabelEditing::~LabelEditing() {
    if (editor_)
        editor_->removeEventFilter(this);
}

void LabelEditing::open(TTreeNode& node) {
    if (editor_)
        return;
    const QString label = toQString(node.Text());
    qtCall("opening the label editor", [&] {
        control_.tips().hide();
        auto* editor = new LabelEditor(control_.viewport());
        editor_ = editor;
        edited_ = &node;
        editor->setText(label);
        editor->selectAll();
        editor->installEventFilter(this);
        place();
        editor->show();
        editor->setFocus(Qt::OtherFocusReason);
    });
}

void LabelEditing::place() {
    if (!editor_ || !edited_)
        return;
    const QRect box = control_.labelBox(*edited_);
    if (!box.isValid()) {
        editor_->hide();
        return;
    }
    editor_->placeOver(box);
    editor_->show();
}

void LabelEditing::forgetSubtree(const TTreeNode& top) {
    if (top.Holds(edited_))
        close(false);
}

void LabelEditing::close(bool commit) {
    LabelEditor* const editor = editor_.data();
    TTreeNode* const node = std::exchange(edited_, nullptr);
    editor_ = nullptr;
    if (!editor)
        return;
    const bool hadFocus = editor->hasFocus();
    // Whatever happens to the label, the editor goes. The tree takes the focus before the
    // editor hides, so that it never passes through another control on its way back.
    struct Closing {
        LabelEditing& editing;
        LabelEditor& editor;
        bool hadFocus;
        ~Closing() {
            qtCall("closing the label editor", [&] {
                editor.removeEventFilter(&editing);
                if (hadFocus)
                    editing.control_.setFocus(Qt::OtherFocusReason);
                editor.hide();
                editor.deleteLater();
            });
        }
    } const closing{*this, *editor, hadFocus};
    if (commit && node)
        node->SetText(fromQString(editor->text()));
}

// Enter keeps the edit and Esc drops it before the next key is read, so that a key typed right
// after goes where the edit has left the focus. Tab and Shift+Tab keep it and move on in the
// window's tab order; the focus leaving keeps it too.
bool LabelEditing::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_.data())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            asCommand([&] { close(true); });
            return true;
        case Qt::Key_Escape:
            if (!key->matches(QKeySequence::Cancel))
                return false;
            asCommand([&] { close(false); });
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool next = key->key() == Qt::Key_Tab;
            asCommand([&] { close(true); });
            control_.moveFocusOn(next);
            return true;
        }
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A context menu of the editor's own takes the focus for a while only. The window left
        // for another keeps the tree as its focus for when it comes back.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::PopupFocusReason)
            asCommand([&] { close(true); });
        if (focus->reason() == Qt::ActiveWindowFocusReason)
            control_.setFocus(Qt::OtherFocusReason);
    }
    return false;
}
