// The application object.
#include "vcl/TApplication.h"

#include "vcl/qt/AllocationOrigin.h"
#include "vcl/qt/PlatformStyle.h"
#include "vcl/qt/QtString.h"
#include "vcl/qt/TreeAccessible.h"
#include "vcl/qt/TreeControl.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QTranslator>

#include <cstdio>
#include <new>

TApplication* Application = nullptr;

struct TApplication::Message {
    Message(const String& message, const char* inUtf8)
        : text(message), utf8(inUtf8), boxText(withFullStop(toQString(message))) {}

    static QString withFullStop(QString text) {
        if (!text.isEmpty() && text.back() > u'.')
            text += u'.';
        return text;
    }

    String text;
    // The same message for standard error.
    const char* utf8;
    // The error box's text.
    QString boxText;
};

namespace {

// Written when even the error box cannot be shown; writes nothing it would have to allocate.
void writeToStandardError(const char* message) noexcept {
    std::fputs("treelist: ", stderr);
    std::fputs(message, stderr);
    std::fputs("\n", stderr);
}

// Qt's own texts, such as those of an edit box's context menu, in the user's language. A
// translation of a right-to-left language would turn Qt's layout direction round with it; the
// window is laid out left to right in every language, its scroll bars and check box included.
void translateQtTexts(QApplication& application) {
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// A form is a plain top-level widget here; a screen reader is to meet it as a frame, the way
// desktops present an application's window, not as a bare client area. A tree view is to
// read as a tree of its rows alone.
QAccessibleInterface* layerAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* tree = dynamic_cast<TreeControl*>(widget))
        return new TreeAccessible(*tree);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// The name Qt is handed when the program was started with none at all.
char nameWhenNoneGiven[] = "treelist";

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : qtArgv_{argc > 0 ? argv[0] : nameWhenNoneGiven, nullptr},
      qt_(std::make_unique<QApplication>(qtArgc_, qtArgv_)),
      outOfMemory_(std::make_unique<Message>(u"Out of memory", "Out of memory")),
      unknownError_(std::make_unique<Message>(u"Unknown error", "Unknown error")) {
    QApplication::setStyle(new PlatformStyle);
    translateQtTexts(*qt_);
    QAccessible::installFactory(layerAccessible);
    mustClose_ = makeBox(Message(u"Out of memory inside the tree view; the window must close",
                                 "Out of memory inside the tree view"),
                         nullptr);
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize() {}

int TApplication::Run() {
    TForm* form = MainForm();
    // The desktop shows the main form's taskbar button with the program's launcher and icon,
    // found by the desktop file named like the icon.
    if (form && MainFormOnTaskBar && !form->IconName().empty())
        QGuiApplication::setDesktopFileName(toQString(form->IconName()));
    if (form)
        form->Show();
    return QApplication::exec();
}

String TApplication::Title() const {
    return TitleOf(fromQString(QCoreApplication::applicationFilePath()));
}

String TApplication::TitleOf(const String& executablePath) {
    const QString name = QFileInfo(toQString(executablePath)).fileName();
    const QString stem = name.section(u'.', 0, 0);
    return fromQString(stem.left(1) + stem.mid(1).toLower());
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept {
    if (!handler)
        return;
    const AllocationOrigin::Handler running;
    try {
        handler(sender);
    } catch (const std::bad_alloc&) {
        report(sender, *outOfMemory_);
    } catch (const std::exception& e) {
        reportWhat(sender, e.what());
    } catch (...) {
        report(sender, *unknownError_);
    }
}

void TApplication::reportWhat(TObject* sender, const char* what) noexcept {
    try {
        const Message message(fromQString(QString::fromUtf8(what)), what);
        report(sender, message);
    } catch (...) {
        // No memory left to put the message into words: report that instead.
        report(sender, *outOfMemory_);
    }
}

void TApplication::report(TObject* sender, const Message& message) noexcept {
    try {
        if (OnException)
            OnException(sender, message.text);
        else
            showBox(message);
    } catch (...) {
        writeToStandardError(message.utf8);
    }
}

void TApplication::showBox(const Message& message) {
    // The box is Qt's through and through; should it fail, the report goes to standard error.
    const AllocationOrigin::InsideQt insideQt;
    makeBox(message, QApplication::activeWindow())->exec();
}

// The standard error box: error icon, OK, the message as plain text with a full stop appended
// when its last character sorts after the full stop.
std::unique_ptr<QMessageBox> TApplication::makeBox(const Message& message, QWidget* parent) const {
    const QString title = toQString(Title());
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, message.boxText,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // Wide enough that the frame shows the whole title beside its icon and buttons.
    const int frameButtons = 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int titleWidth = box->fontMetrics().horizontalAdvance(title) + frameButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0), grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

// Nothing of the program runs any more: a second failure while the box shows finds it shown
// already and gives up at once.
bool TApplication::TellTheWindowMustClose() noexcept {
    static bool told = false;
    if (told)
        return false;
    told = true;
    try {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != mustClose_.get())
                window->hide();
        }
        mustClose_->exec();
        return true;
    } catch (...) {
        return false;
    }
}
