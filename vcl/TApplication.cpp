// The application object.
#include "vcl/TApplication.h"

#include "vcl/PlatformStyle.h"
#include "vcl/QtString.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <new>

// Owns the QApplication and the forms, and keeps what event handlers throw from leaving them.
// Dispatch catches the exception, and HandleException turns it into text for OnException or, with
// none set, for the box of ShowException. The global pointer is set while the object lives.
TApplication* Application = nullptr;

namespace {

String messageOf(const std::exception_ptr& exception) {
    try {
        // Rethrowing lets the catch clauses sort by type; bad_alloc comes first because
        // std::exception would catch it too.
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        return u"Out of memory";
    } catch (const std::exception& e) {
        return fromQString(QString::fromUtf8(e.what()));
    } catch (...) {
        return u"Unknown error";
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setStyle(new PlatformStyle);
    Application = this;
}

TApplication::~TApplication() {
    // The forms go while Application and the QApplication still exist; qt_ is destroyed only after
    // this body.
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize() {}

int TApplication::Run() {
    if (TForm* form = MainForm())
        form->Show();
    return QApplication::exec();
}

String TApplication::Title() const {
    return TitleOf(fromQString(QCoreApplication::applicationFilePath()));
}

String TApplication::TitleOf(const String& executablePath) {
    const QString name = QFileInfo(toQString(executablePath)).fileName();
    // Cuts at the first dot: MYTOOL.v2.bin gives MYTOOL, then Mytool.
    const QString stem = name.section(u'.', 0, 0);
    return fromQString(stem.left(1) + stem.mid(1).toLower());
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender) {
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        HandleException(sender, std::current_exception());
    }
}

void TApplication::HandleException(TObject* sender, const std::exception_ptr& exception) {
    const String message = messageOf(exception);
    if (OnException)
        OnException(sender, message);
    else
        ShowException(message);
}

void TApplication::ShowException(const String& message) {
    String text = message;
    // Compares code units: a letter or digit at the end gets a full stop, while a closing '.' or
    // '!' stays as it is.
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    QWidget* window = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, toQString(Title()), toQString(text), QMessageBox::Ok,
                    window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
