// The window's form description: frame, font and every control's place, size, tab order,
// caption and click handler.
#include "ui/Unit3.h"

namespace {

// clang-format off
const TControlDescription<TForm1> controls[] = {
    // Create,                          name,         left, top, width, height, tab order, caption, click
    {CreateControl<&TForm1::Edit1>,     u"Edit1",     {8, 8, 41, 21},     0,  u"Edit1"},
    {CreateControl<&TForm1::Edit2>,     u"Edit2",     {55, 8, 41, 21},    1,  u"Edit2"},
    {CreateControl<&TForm1::Edit3>,     u"Edit3",     {102, 8, 41, 21},   2,  u"Edit3"},
    {CreateControl<&TForm1::Edit4>,     u"Edit4",     {149, 8, 41, 21},   3,  u"Edit4"},
    {CreateControl<&TForm1::Edit5>,     u"Edit5",     {196, 8, 41, 21},   4,  u"Edit5"},
    {CreateControl<&TForm1::Button1>,   u"Button1",   {314, 8, 75, 21},   5,  u"Добавить", &TForm1::Button1Click},
    {CreateControl<&TForm1::TreeView1>, u"TreeView1", {8, 35, 381, 142},  6,  nullptr},
    {CreateControl<&TForm1::CheckBox1>, u"CheckBox1", {243, 8, 65, 17},   7,  u"Подпункт"},
    {CreateControl<&TForm1::Button2>,   u"Button2",   {8, 183, 75, 21},   8,  u"Удалить", &TForm1::Button2Click},
    {CreateControl<&TForm1::Button3>,   u"Button3",   {89, 183, 75, 21},  9,  u"Вверх", &TForm1::Button3Click},
    {CreateControl<&TForm1::Button4>,   u"Button4",   {170, 183, 75, 21}, 10, u"Вниз", &TForm1::Button4Click},
};
// clang-format on

} // namespace

const TFormDescription<TForm1> TForm1::Description = {
    .Caption = u"Компонент TTreeview и динамические структуры",
    .ClientWidth = 397,
    .ClientHeight = 209,
    .FontName = u"Tahoma",
    .FontPixelHeight = 11,
    .Icon = u"org.treelist.treelist",
    .OnCreate = &TForm1::FormCreate,
    .Controls = controls,
};
