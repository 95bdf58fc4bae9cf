// The application object: start-up, the forms, the event loop and the error box.
#pragma once

#include "vcl/TForm.h"

#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QMessageBox;
class QWidget;

class TApplication : public TObject {
public:
    // The process's one application object; Application points at it while it lives. The
    // program takes no arguments: of argv, Qt sees the program's name alone, and Qt's
    // environment variables work as Qt documents them.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // Each window has a taskbar button of its own here, the main form's included.
    bool MainFormOnTaskBar = false;

    // Creates a form, stores it in reference and keeps it until the application ends;
    // the first form created is the main form.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // Shows the main form and runs the event loop until its window closes.
    int Run();

    // The title derived from the executable's path: TitleOf(its path).
    String Title() const;
    // A path's file name without its folder, cut at its first full stop, every letter after
    // the first in lower case.
    static String TitleOf(const String& executablePath);

    // Runs an event handler. An exception it throws stops the handler there and is reported;
    // nothing ever leaves Dispatch, and the event loop carries on. Reporting allocates
    // nothing of its own: a failure to allocate is reported with a message made in advance,
    // and should the report itself fail, the message goes to standard error instead.
    void Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept;
    // Replaces the error box when set.
    std::function<void(TObject* Sender, const String& Message)> OnException;

    // After a failure inside Qt, which leaves the view beyond use: hides the windows and tells
    // the user, in a box made at start-up, that the window must close. False when even that
    // box cannot be shown.
    bool TellTheWindowMustClose() noexcept;

private:
    // A message in each form a report needs it, made before anything can fail.
    struct Message;
    void report(TObject* sender, const Message& message) noexcept;
    void reportWhat(TObject* sender, const char* what) noexcept;
    void showBox(const Message& message);
    std::unique_ptr<QMessageBox> makeBox(const Message& message, QWidget* parent) const;

    // What Qt is handed of the command line: the program's name alone, so that nothing
    // passed to the program changes what it does.
    int qtArgc_ = 1;
    char* qtArgv_[2] = {};
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<const Message> outOfMemory_;
    std::unique_ptr<const Message> unknownError_;
    std::unique_ptr<QMessageBox> mustClose_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;
