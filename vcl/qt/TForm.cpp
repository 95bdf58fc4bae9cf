// A top-level window whose controls come from a form description.
#include "vcl/TForm.h"

#include "vcl/TApplication.h"
#include "vcl/qt/FormFont.h"
#include "vcl/qt/FormWindow.h"
#include "vcl/qt/QtString.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>

TForm::TForm() : TControl(new FormWindow) {}

TForm::~TForm() = default;

void TForm::SetCaption(const String& caption) {
    Widget()->setWindowTitle(toQString(caption));
}

void TForm::SetFrame(const String& caption, int clientWidth, int clientHeight,
                     const String& fontName, int fontPixelHeight) {
    QWidget& window = *Widget();
    SetCaption(caption);
    window.resize(clientWidth, clientHeight);

    window.setFont(formFont(toQString(fontName), fontPixelHeight));
}

void TForm::SetIcon(const String& name) {
    iconName_ = name;
    const QString icon = toQString(name);
    // The program's own icon, each size drawn for it, read as PNG alone: left to tell the
    // format itself, Qt first loads every image plugin it has, a third of the start-up.
    QIcon drawn;
    for (const int size : {16, 24, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/%1-%2.png").arg(icon).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        drawn.addPixmap(QPixmap::fromImage(reader.read()));
    }
    Widget()->setWindowIcon(drawn);
}

void TForm::Adopt(std::unique_ptr<TControl> control, const char16_t* name, const TBounds& bounds,
                  int tabOrder, const char16_t* caption) {
    control->SetName(name);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    control->SetTabOrder(tabOrder);
    if (caption)
        control->SetCaption(caption);
    controls_.push_back(std::move(control));
}

void TForm::ApplyTabOrder() {
    tabOrder_.clear();
    for (const auto& control : controls_)
        tabOrder_.push_back(control.get());
    std::ranges::stable_sort(tabOrder_, {}, &TControl::TabOrder);
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1]->Widget(), tabOrder_[i]->Widget());
}

void TForm::DoCreate() {
    Application->Dispatch(OnCreate, this);
}

void TForm::Show() {
    Widget()->show();
    if (!tabOrder_.empty())
        tabOrder_.front()->SetFocus();
}
