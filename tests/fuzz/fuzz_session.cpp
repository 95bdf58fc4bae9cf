// libFuzzer target: reads a command sequence from bytes, runs it on the real window and holds
// the tree and the list to the reference after every command. A mismatch aborts with the
// command that caused it.
#include "Reference.h"
#include "TestWindow.h"

#include "vcl/TApplication.h"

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

[[noreturn]] void fail(const char* command, const QString& problem) {
    std::fprintf(stderr, "after %s: %s\n", command, qPrintable(problem));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process from its exit handlers, after Qt's own
    // globals are gone.
    static TApplication* application = new TApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestWindow window;
    Reference reference;
    EditTexts edits = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    Bytes bytes(data, size);
    while (!bytes.atEnd()) {
        const uint8_t op = bytes.next();
        const int count = reference.count();
        const char* name = "";
        switch (op % 6) {
        case 0: {
            name = "Add";
            const int selected = bytes.position(count);
            const bool subItem = op & 0x80;
            window.selectAt(selected);
            window.setSubItem(subItem);
            TestWindow::click(window->Button1);
            reference.add(selected, subItem, edits);
            break;
        }
        case 1:
        case 2:
        case 3: {
            const int selected = bytes.position(count);
            window.selectAt(selected);
            TButton* buttons[] = {window->Button2, window->Button3, window->Button4};
            const char* names[] = {"Delete", "Up", "Down"};
            name = names[op % 6 - 1];
            TestWindow::click(buttons[op % 6 - 1]);
            if (op % 6 == 1)
                reference.remove(selected);
            else if (op % 6 == 2)
                reference.moveUp(selected);
            else
                reference.moveDown(selected);
            break;
        }
        case 4: {
            name = "Rename";
            const int position = bytes.position(count);
            const QString label = bytes.text();
            if (position < 0)
                break;
            window.rename(position, label);
            reference.rename(position, label);
            break;
        }
        default:
            name = "TypeTexts";
            for (QString& text : edits)
                text = bytes.text();
            window.setEdits({edits.begin(), edits.end()});
        }
        if (!window.errors.isEmpty())
            fail(name, window.errors.join(u' '));
        if (const QString problem = reference.mismatch(*window->TreeView1); !problem.isEmpty())
            fail(name, problem);
    }
    return 0;
}
