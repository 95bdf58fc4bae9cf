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

int genPosition(const Model& model) {
    return *rc::gen::inRange(-1, model.reference.count());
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
}

struct Add : SessionCommand {
    int selected;
    bool subItem = *rc::gen::arbitrary<bool>();
    explicit Add(const Model& model) : selected(genPosition(model)) {}

    void checkPreconditions(const Model& model) const override {
        RC_PRE(selected < model.reference.count());
    }
    void apply(Model& model) const override { model.reference.add(selected, subItem, model.edits); }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            window.selectAt(selected);
            window.setSubItem(subItem);
            TestWindow::click(window->Button1);
        });
    }
    void show(std::ostream& os) const override {
        os << "Add(selected " << selected << (subItem ? ", sub-item)" : ")");
    }
};

// Delete, Up and Down: select, then press one button.
template <int Button> struct Press : SessionCommand {
    int selected;
    explicit Press(const Model& model) : selected(genPosition(model)) {}

    void checkPreconditions(const Model& model) const override {
        RC_PRE(selected < model.reference.count());
    }
    void apply(Model& model) const override {
        if (Button == 2)
            model.reference.remove(selected);
        else if (Button == 3)
            model.reference.moveUp(selected);
        else
            model.reference.moveDown(selected);
    }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] {
            window.selectAt(selected);
            TButton* buttons[] = {window->Button2, window->Button3, window->Button4};
            TestWindow::click(buttons[Button - 2]);
        });
    }
    void show(std::ostream& os) const override {
        const char* names[] = {"Delete", "Up", "Down"};
        os << names[Button - 2] << "(selected " << selected << ")";
    }
};

struct Rename : SessionCommand {
    int position;
    QString label = *genText();
    explicit Rename(const Model& model)
        : position(*rc::gen::inRange(0, std::max(1, model.reference.count()))) {}

    void checkPreconditions(const Model& model) const override {
        RC_PRE(position < model.reference.count());
    }
    void apply(Model& model) const override { model.reference.rename(position, label); }
    void run(const Model& model, TestWindow& window) const override {
        runChecked(*this, model, window, [&] { window.rename(position, label); });
    }
    void show(std::ostream& os) const override {
        os << "Rename(" << position << ", " << shown(label) << ")";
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
    const Model initial;
    rc::state::check(initial, window,
                     rc::state::gen::execOneOfWithArgs<Add, Add, Add, Press<2>, Press<3>, Press<4>,
                                                       Rename, TypeTexts>());
}

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::printf("commands run and checked: %ld\n", commandsRun);
    return result;
}
