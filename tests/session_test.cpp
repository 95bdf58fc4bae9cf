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

#include <QAccessible>
#include <QLineEdit>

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

    void apply(Model& model) const override { model.reference.rename(position, label); }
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

struct ClickEmptySpace : SessionCommand {
    explicit ClickEmptySpace(const Model&) {}
    void apply(Model&) const override {}
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] { window.clickBelowTheRows(); });
    }
    void show(std::ostream& os) const override { os << "ClickEmptySpace"; }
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
    const Model initial;
    rc::state::check(initial, window,
                     rc::state::gen::execOneOfWithArgs<Add, Add, Add, Press<2>, Press<3>, Press<4>,
                                                       Rename, Toggle<true>, Toggle<false>,
                                                       ClickEmptySpace, TypeTexts>());
}

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::printf("commands run and checked: %ld\n", commandsRun);
    return result;
}
