// A top-level window whose controls come from a form description.
#pragma once

#include "vcl/TControl.h"
#include "vcl/TFormDescription.h"

#include <memory>
#include <vector>

class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    void SetCaption(const String& caption) override;
    // Shows the window with the focus in the first control of the tab order.
    void Show();
    // The name of the window's icon in the icon theme.
    const String& IconName() const { return iconName_; }
    void SetIcon(const String& name);

    TNotifyEvent OnCreate;

protected:
    // Builds the window from its description, then runs the creation event.
    template <class Form> void Realise(Form& form, const TFormDescription<Form>& description);

private:
    void SetFrame(const String& caption, int clientWidth, int clientHeight, const String& fontName,
                  int fontPixelHeight);
    void Adopt(std::unique_ptr<TControl> control, const char16_t* name, const TBounds& bounds,
               int tabOrder, const char16_t* caption);
    void ApplyTabOrder();
    void DoCreate();

    // Declared last, so the controls go before the window that holds them.
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TControl*> tabOrder_;
    String iconName_;
};

template <class Form> void TForm::Realise(Form& form, const TFormDescription<Form>& description) {
    SetFrame(description.Caption, description.ClientWidth, description.ClientHeight,
             description.FontName, description.FontPixelHeight);
    if (description.Icon)
        SetIcon(description.Icon);
    for (const TControlDescription<Form>& row : description.Controls) {
        std::unique_ptr<TControl> control = row.Create(form, *this);
        if (row.OnClick)
            control->OnClick = [&form, handler = row.OnClick](TObject* sender) {
                (form.*handler)(sender);
            };
        Adopt(std::move(control), row.Name, row.Bounds, row.TabOrder, row.Caption);
    }
    ApplyTabOrder();
    if (description.OnCreate)
        OnCreate = [&form, handler = description.OnCreate](TObject* sender) {
            (form.*handler)(sender);
        };
    DoCreate();
}
