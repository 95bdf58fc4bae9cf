// A form described as data: its frame, its font and one row per control, which
// TForm::Realise turns into the window.
#pragma once

#include "vcl/TControl.h"

#include <memory>
#include <span>

struct TBounds {
    int Left;
    int Top;
    int Width;
    int Height;
};

template <class Form> struct TControlDescription {
    // Makes the control and stores it in its field of the form.
    std::unique_ptr<TControl> (*Create)(Form& form, TControl& parent);
    const char16_t* Name;
    TBounds Bounds;
    int TabOrder;
    const char16_t* Caption;
    void (Form::*OnClick)(TObject* Sender) = nullptr;
};

template <class Form> struct TFormDescription {
    const char16_t* Caption;
    int ClientWidth;
    int ClientHeight;
    const char16_t* FontName;
    int FontPixelHeight;
    // The window's icon by its name in the desktop's icon theme; a copy of it under
    // :/icons/<name>.svg, built into the program, stands in where the theme lacks it.
    const char16_t* Icon;
    void (Form::*OnCreate)(TObject* Sender);
    std::span<const TControlDescription<Form>> Controls;
};

template <class Field> struct TFieldTraits;

template <class Form, class Control> struct TFieldTraits<Control * Form::*> {
    using FormType = Form;
    using ControlType = Control;
};

// The Create of a row whose control lives in the form field Field, e.g.
// CreateControl<&TForm1::Edit1>: the field's type names the control's class.
template <auto Field>
std::unique_ptr<TControl> CreateControl(typename TFieldTraits<decltype(Field)>::FormType& form,
                                        TControl& parent) {
    auto control = std::make_unique<typename TFieldTraits<decltype(Field)>::ControlType>(parent);
    form.*Field = control.get();
    return control;
}
