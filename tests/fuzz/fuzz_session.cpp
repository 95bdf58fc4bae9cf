// libFuzzer target: reads a command sequence from bytes, runs it on the real window and holds
// the tree and the list to the reference after every command. A mismatch aborts with the
// command that caused it.
//
// One window serves every input, reset in between and made afresh every so many inputs;
// most commands go straight through the application's dispatch, as a click's handler does,
// and about one in fourteen through a real mouse click, which also repaints the window.
// Leaks are checked once, at exit.
#include "Reference.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Reads the input a byte at a time; past its end every byte reads as zero.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ >= size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    // A pre-order position among count nodes, or -1 for nothing selected.
    int position(int count) { return int(next() % unsigned(count + 1)) - 1; }
    QString text() {
        static const char16_t units[] = {u'a',   u'b',   u'Я',   u' ',   u'\n', 0,
                                         0xD83D, 0xDE00, 0x0301, 0x202E, u'<',  u','};
        QString out;
        for (int length = next() % 6; length > 0; --length)
            out += QChar(units[next() % std::size(units)]);
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

const EditTexts startTexts = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
const int inputsPerWindow = 2000;

// Never destroyed, as the application: it ends with the process.
TestWindow* window = nullptr;
long inputs = 0;
long commandsChecked = 0;

void printCount() {
    std::printf("commands run and checked: %ld\n", commandsChecked);
}

// The window as it starts: no node, one blank record, the edit boxes' own names, unticked,
// the focus in Edit1. The tree is tall enough for every row to show, as the reference takes
// it: the first row is the first one visible.
TestWindow& freshWindow() {
    if (!window || ++inputs % inputsPerWindow == 0) {
        delete window;
        window = new TestWindow;
        QWidget* tree = (*window)->TreeView1->Widget();
        tree->resize(tree->width(), 8000);
        return *window;
    }
    window->build("");
    (*window)->FormCreate(nullptr);
    window->setEdits({startTexts.begin(), startTexts.end()});
    window->setSubItem(false);
    (*window)->Edit1->Widget()->setFocus();
    return *window;
}

[[noreturn]] void fail(const char* command, const QString& problem) {
    std::fprintf(stderr, "after %s: %s\n", command, qPrintable(problem));
    std::abort();
}

// A button's click handler.
using Handler = void (TForm1::*)(TObject*);

// Presses a button: by its handler through the application, or by a real click.
void press(TestWindow& w, TButton* button, Handler handler, bool click) {
    if (click)
        TestWindow::click(button);
    else
        Application->Dispatch([&](TObject* sender) { (*w.operator->().*handler)(sender); }, button);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process from its exit handlers, after Qt's own
    // globals are gone.
    static TApplication* application = new TApplication(*argc, *argv);
    (void)application;
    std::atexit(printCount);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestWindow& w = freshWindow();
    Reference reference;
    EditTexts edits = startTexts;
    Bytes bytes(data, size);
    while (!bytes.atEnd()) {
        const uint8_t op = bytes.next();
        // Two op values in 28 for each command, one with the high flag and one without; neither
        // is 0 or 255, which mutations make most.
        const bool click = op / 9 % 16 == 8;
        const int count = reference.count();
        const char* name = "";
        switch (op % 9) {
        case 0:
        case 1: {
            name = "Add";
            // Half the time on whatever the tree control left selected.
            if (op % 9 == 0) {
                const int selected = bytes.position(count);
                w.selectAt(selected);
                reference.select(selected);
            }
            const bool subItem = op & 0x80;
            w.setSubItem(subItem);
            press(w, w->Button1, &TForm1::Button1Click, click);
            if (click)
                reference.focusElsewhere();
            reference.add(subItem, edits);
            break;
        }
        case 2:
        case 3:
        case 4: {
            if (op & 0x80) {
                const int selected = bytes.position(count);
                w.selectAt(selected);
                reference.select(selected);
            }
            const int which = op % 9 - 2;
            TButton* buttons[] = {w->Button2, w->Button3, w->Button4};
            const Handler handlers[] = {&TForm1::Button2Click, &TForm1::Button3Click,
                                        &TForm1::Button4Click};
            const char* names[] = {"Delete", "Up", "Down"};
            name = names[which];
            press(w, buttons[which], handlers[which], click);
            if (click)
                reference.focusElsewhere();
            if (which == 0)
                reference.remove();
            else if (which == 1)
                reference.moveUp();
            else
                reference.moveDown();
            break;
        }
        case 5: {
            name = "Rename";
            const int position = bytes.position(count);
            const QString label = bytes.text();
            if (position < 0 || !click)
                break;
            w.rename(position, label);
            reference.rename(position, label);
            reference.focusTree(false);
            break;
        }
        case 6: {
            const int position = bytes.position(count);
            name = op & 0x80 ? "Expand" : "Collapse";
            if (position < 0)
                break;
            TTreeNode* node = w.nodes().Item(position);
            if (op & 0x80) {
                node->Expand(false);
            } else {
                node->Collapse(false);
                reference.collapse(position);
            }
            break;
        }
        case 7:
            name = "ClickEmptySpace";
            if (click) {
                w.clickBelowTheRows();
                reference.focusTree(true);
            }
            break;
        default:
            name = "TypeTexts";
            for (QString& text : edits)
                text = bytes.text();
            w.setEdits({edits.begin(), edits.end()});
        }
        ++commandsChecked;
        if (!w.errors.isEmpty())
            fail(name, w.errors.join(u' '));
        if (const QString problem = reference.mismatch(*w->TreeView1); !problem.isEmpty())
            fail(name, problem);
    }
    return 0;
}
