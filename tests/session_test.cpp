// Random sessions on the real window: thousands of commands, each checked against an
// independent reference tree. RapidCheck shrinks a failure to a minimal command sequence and
// prints it with the seed that reproduces it (RC_PARAMS="reproduce=..."); a longer run is
// RC_PARAMS="max_success=2000" ./session_test.
#include "Reference.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include "vcl/qt/TreeControl.h"
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace {

struct Model {
    Reference reference;
    EditTexts edits = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
};
using SessionCommand = rc::state::Command<Model, TestWindow>;

long commandsRun = 0;

// Texts a person might type or paste, hostile ones included.
rc::Gen<QString> genText() {
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    return rc::gen::oneOf(
        rc::gen::element<QString>("", "Edit1", "x", "Фрукты", "😀", "עברית", "e\u0301",
                                  "line\nbreak", "<b>x</b>", "a,b(c)", nul),
        rc::gen::map(rc::gen::container<std::vector<char16_t>>(rc::gen::element<char16_t>(
                         u'a', u'Я', u' ', u'\n', u'\t', 0, 0xD83D, 0xDE00, 0x202E, 0x0301)),
                     [](const std::vector<char16_t>& units) {
                         return QString(reinterpret_cast<const QChar*>(units.data()),
                                        qsizetype(units.size()));
                     }));
}

std::string shown(const QString& text) {
    QString out = text.left(30);
    out.replace(QChar(0), QStringLiteral("\\0"));
    out.replace(u'\n', QStringLiteral("\\n"));
    return '"' + out.toStdString() + '"';
}

// Where a screen reader's count of the tree's rows differs from the rows that show, every node
// whose ancestors are all open; or an empty string. The last row is read back as well.
std::string readerMismatch(const TestWindow& window) {
    int shownRows = 0;
    const TTreeNode* last = nullptr;
    for (const TTreeNode* n = window.nodes().GetFirstNode(); n;) {
        last = n;
        ++shownRows;
        if (n->Expanded() && n->getFirstChild()) {
            n = n->getFirstChild();
            continue;
        }
        while (n && !n->getNextSibling())
            n = n->Parent();
        n = n ? n->getNextSibling() : nullptr;
    }
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(
        window->Widget()->findChild<QWidget*>(QStringLiteral("TreeView1")));
    if (tree->childCount() != shownRows)
        return "a reader counts " + std::to_string(tree->childCount()) + " rows, " +
               std::to_string(shownRows) + " show";
    if (last && (tree->child(shownRows - 1)->text(QAccessible::Name) != toQ(last->Text()) ||
                 tree->indexOfChild(tree->child(shownRows - 1)) != shownRows - 1))
        return "a reader reads another last row";
    return {};
}

// Runs a command on the window, then holds the window to the reference after the command.
template <class Act>
void runChecked(const SessionCommand& command, const Model& before, TestWindow& window, Act act) {
    Model after = before;
    command.apply(after);
    act();
    ++commandsRun;
    if (!window.errors.isEmpty())
        RC_FAIL("error reported: " + window.errors.join(u' ').toStdString());
    const QString problem = after.reference.mismatch(*window->TreeView1);
    if (!problem.isEmpty())
        RC_FAIL(problem.toStdString());
    const std::string unread = readerMismatch(window);
    if (!unread.empty())
        RC_FAIL(unread);
    const QString layout = layoutViolation(*window->TreeView1);
    if (!layout.isEmpty())
        RC_FAIL(layout.toStdString());
}

// A position to select before pressing, -1 for nothing, or keep: press on whatever the tree
// control left selected.
struct Selection {
    static constexpr int keep = -2;
    int position;

    static Selection gen(const Model& model) {
        return {*rc::gen::inRange(keep, model.reference.count())};
    }
    bool valid(const Model& model) const { return position < model.reference.count(); }
    void apply(Model& model) const {
        if (position != keep)
            model.reference.select(position);
    }
    void run(TestWindow& window) const {
        if (position != keep)
            window.selectAt(position);
    }
    void show(std::ostream& os) const {
        if (position == keep)
            os << "as selected";
        else
            os << "selected " << position;
    }
};

struct Add : SessionCommand {
    Selection selection;
    bool subItem = *rc::gen::arbitrary<bool>();
    explicit Add(const Model& model) : selection(Selection::gen(model)) {}

    void checkPreconditions(const Model& model) const override { RC_PRE(selection.valid(model)); }
    void apply(Model& model) const override {
        selection.apply(model);
        model.reference.focusElsewhere();
        model.reference.add(subItem, model.edits);
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            selection.run(window);
            window.setSubItem(subItem);
            TestWindow::click(window->Button1);
        });
    }
    void show(std::ostream& os) const override {
        os << "Add(";
        selection.show(os);
        os << (subItem ? ", sub-item)" : ")");
    }
};

// Delete, Up and Down.
template <int Button> struct Press : SessionCommand {
    Selection selection;
    explicit Press(const Model& model) : selection(Selection::gen(model)) {}

    void checkPreconditions(const Model& model) const override { RC_PRE(selection.valid(model)); }
    void apply(Model& model) const override {
        selection.apply(model);
        model.reference.focusElsewhere();
        if (Button == 2)
            model.reference.remove();
        else if (Button == 3)
            model.reference.moveUp();
        else
            model.reference.moveDown();
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            selection.run(window);
            TButton* buttons[] = {window->Button2, window->Button3, window->Button4};
            TestWindow::click(buttons[Button - 2]);
        });
    }
    void show(std::ostream& os) const override {
        const char* names[] = {"Delete", "Up", "Down"};
        os << names[Button - 2] << "(";
        selection.show(os);
        os << ")";
    }
};

// A node of the tree: its pre-order position.
struct AtNode : SessionCommand {
    int position;
    explicit AtNode(const Model& model)
        : position(*rc::gen::inRange(0, std::max(1, model.reference.count()))) {}
    void checkPreconditions(const Model& model) const override {
        RC_PRE(position < model.reference.count());
    }
};

struct Rename : AtNode {
    QString label = *genText();
    using AtNode::AtNode;

    void apply(Model& model) const override {
        model.reference.rename(position, label);
        model.reference.focusTree(false);
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] { window.rename(position, label); });
    }
    void show(std::ostream& os) const override {
        os << "Rename(" << position << ", " << shown(label) << ")";
    }
};

// Opening or closing a node with its button; closing one around the selection moves it.
template <bool Open> struct Toggle : AtNode {
    using AtNode::AtNode;

    void apply(Model& model) const override {
        if (!Open)
            model.reference.collapse(position);
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            TTreeNode* node = window.nodes().Item(position);
            Open ? node->Expand(false) : node->Collapse(false);
        });
    }
    void show(std::ostream& os) const override {
        os << (Open ? "Expand(" : "Collapse(") << position << ")";
    }
};

TreeControl& treeOf(TestWindow& window) {
    return window.tree();
}

// A point on the label of a top-level node, where a click selects it: an empty label's box
// is 4 pixels wide.
QPoint onLabel(TestWindow& window, int topLevel) {
    TTreeNode* node = window.nodes().GetFirstNode();
    for (int i = 0; i < topLevel; ++i)
        node = node->getNextSibling();
    return treeOf(window).rowRect(*node).topLeft() + QPoint(2, 8);
}

QPoint belowTheRows(TestWindow& window) {
    return {4, treeOf(window).viewport()->height() - 2};
}

struct ClickEmptySpace : SessionCommand {
    explicit ClickEmptySpace(const Model&) {}
    void apply(Model& model) const override { model.reference.focusTree(true); }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] { window.clickBelowTheRows(); });
    }
    void show(std::ostream& os) const override { os << "ClickEmptySpace"; }
};

// The right button, on a top-level node or below the rows: it changes no selection.
struct RightClick : SessionCommand {
    int topLevel;
    explicit RightClick(const Model& model)
        : topLevel(*rc::gen::inRange(-1, model.reference.topLevelCount())) {}
    void checkPreconditions(const Model& model) const override {
        RC_PRE(topLevel < model.reference.topLevelCount());
    }
    void apply(Model& model) const override { model.reference.focusTree(false); }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            const QPoint at = topLevel < 0 ? belowTheRows(window) : onLabel(window, topLevel);
            QTest::mouseClick(treeOf(window).viewport(), Qt::RightButton, {}, at);
        });
    }
    void show(std::ostream& os) const override { os << "RightClick(" << topLevel << ")"; }
};

// The left button pressed on a top-level node's label, moved over another row and to the
// view's bottom edge, and released there: the node pressed on is selected, and that alone.
struct PressAndDrag : SessionCommand {
    int topLevel;
    int over;
    explicit PressAndDrag(const Model& model)
        : topLevel(*rc::gen::inRange(0, std::max(1, model.reference.topLevelCount()))),
          over(*rc::gen::inRange(0, std::max(1, model.reference.topLevelCount()))) {}
    void checkPreconditions(const Model& model) const override {
        RC_PRE(topLevel < model.reference.topLevelCount() &&
               over < model.reference.topLevelCount());
    }
    void apply(Model& model) const override {
        model.reference.focusTree(false);
        model.reference.select(model.reference.topLevelPosition(topLevel));
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            QWidget* viewport = treeOf(window).viewport();
            QTest::mousePress(viewport, Qt::LeftButton, {}, onLabel(window, topLevel));
            for (const QPoint& at : {onLabel(window, over), belowTheRows(window)}) {
                QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(viewport, &move);
            }
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, belowTheRows(window));
        });
    }
    void show(std::ostream& os) const override {
        os << "PressAndDrag(" << topLevel << " over " << over << ")";
    }
};

// A key the tree handles as the classic control does, pressed with the focus in the tree.
struct TreeKey : SessionCommand {
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static constexpr Key keys[] = {
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier},
    };
    Selection selection;
    std::size_t which = *rc::gen::inRange<std::size_t>(0, std::size(keys));
    explicit TreeKey(const Model& model) : selection(Selection::gen(model)) {}

    void checkPreconditions(const Model& model) const override {
        RC_PRE(selection.valid(model));
        // The keys move from the current node, which a cleared selection leaves behind
        // where the reference does not follow it.
        Model after = model;
        selection.apply(after);
        after.reference.focusTree(true);
        RC_PRE(after.reference.selected() >= 0 || after.reference.count() == 0);
    }
    void apply(Model& model) const override {
        selection.apply(model);
        Reference& reference = model.reference;
        reference.focusTree(true);
        if (keys[which].modifiers != Qt::NoModifier || reference.count() == 0)
            return;
        if (keys[which].key == Qt::Key_Backspace) {
            if (const int parent = reference.parentOf(reference.selected()); parent >= 0)
                reference.select(parent);
        } else {
            // Every row shows: the first whole row is the first.
            reference.select(0);
        }
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            selection.run(window);
            treeOf(window).setFocus();
            QTest::keyClick(&treeOf(window), keys[which].key, keys[which].modifiers);
        });
    }
    void show(std::ostream& os) const override {
        os << keys[which].name << "(";
        selection.show(os);
        os << ")";
    }
};

struct TypeTexts : SessionCommand {
    EditTexts texts = {*genText(), *genText(), *genText(), *genText(), *genText()};
    explicit TypeTexts(const Model&) {}

    void apply(Model& model) const override { model.edits = texts; }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] { window.setEdits({texts.begin(), texts.end()}); });
    }
    void show(std::ostream& os) const override {
        os << "TypeTexts(" << shown(texts[0]) << ", " << shown(texts[1]) << ", …)";
    }
};

} // namespace

RC_GTEST_PROP(Session, treeAndListFollowTheReference, ()) {
    TestWindow window;
    // Every row shows, as the reference takes it: the first row is the first one visible.
    treeOf(window).resize(treeOf(window).width(), 4000);
    const Model initial;
    rc::state::check(
        initial, window,
        rc::state::gen::execOneOfWithArgs<Add, Add, Add, Press<2>, Press<3>, Press<4>, Rename,
                                          Toggle<true>, Toggle<false>, ClickEmptySpace, RightClick,
                                          PressAndDrag, TreeKey, TypeTexts>());
}

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::printf("commands run and checked: %ld\n", commandsRun);
    return result;
}
