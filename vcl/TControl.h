// Base of every window and control: a Qt widget with a place, a size, a name and a tab order.
#pragma once

#include "vcl/System.h"

#include <memory>

class QWidget;

class TControl : public TObject {
public:
    ~TControl() override;

    const String& Name() const { return name_; }
    virtual void SetName(const String& name);
    void SetBounds(int left, int top, int width, int height);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
    // What the control shows as its own text: an edit box's contents, a button's caption.
    virtual void SetCaption(const String& caption);
    virtual void SetFocus();

    TNotifyEvent OnClick;

    // The Qt widget behind the control, for the layer itself and for tests.
    QWidget* Widget() const { return widget_.get(); }

protected:
    // Takes ownership of the widget; a child widget is deleted before its parent form.
    explicit TControl(QWidget* widget);
    // Runs OnClick the way every event reaches the program: through the application.
    void Click();

private:
    std::unique_ptr<QWidget> widget_;
    String name_;
    int tabOrder_ = 0;
};
