// The controls' Qt part: each control is a widget of its own class
// (ControlWidgets.h), a child of its form's window.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <type_traits>

#include "ControlWidgets.h"
#include "FrontEnd.h"
#include "StdCtrls.h"

// Every control's part: its widget, of the class the control shows.
struct TControlPart : TControlToolkit {
  // Takes the widget made on the parent form's window; any control that is
  // a button clicks by its widget's clicked signal.
  TControlPart(TControl& control, QWidget* widget);
  ~TControlPart() override;

  void SetBounds(const TBounds& bounds) override;
  void SetText(const std::u16string& text) override;
  void SetAccessibleName(const std::u16string& name) override;
  bool ShownAndEnabled() const override { return Widget->isVisible() && Widget->isEnabled(); }
  bool TabStop() const override { return Widget->focusPolicy() & Qt::TabFocus; }
  void SetFocus() override { Widget->setFocus(Qt::TabFocusReason); }
  TNativeWindow NativeWindow() const override { return Widget.data(); }

  // Owned by the form's window; the control deletes it when it goes first.
  QPointer<QWidget> Widget;
};

// A field's part: its widget's text.
struct TQtFieldPart : TControlPart, TFieldToolkit {
  TQtFieldPart(TControl& control, QtEditWidget* widget) : TControlPart(control, widget), Field(widget) {}
  std::string FieldText() const override { return Field->Text(); }
  QtEditWidget* Field;
};

// A bar's part: its widget's position.
struct TQtBarPart : TControlPart, TBarToolkit {
  TQtBarPart(TControl& control, QtProgressBarWidget* widget) : TControlPart(control, widget), Bar(widget) {}
  int BarPosition() const override { return Bar->Position(); }
  void ShowBarPosition(int position) override { Bar->SetPosition(position); }
  QtProgressBarWidget* Bar;
};

// The widget of a control, as its class: a QtEditWidget for a TEdit, and so on.
template <class TControlClass>
requires std::is_base_of_v<TControl, TControlClass>
auto* WidgetOf(const TControlClass* control) {
  QWidget* const shown = control->Toolkit().Widget;
  if constexpr (std::is_same_v<TControlClass, TLabel>)
    return static_cast<QtLabelWidget*>(shown);
  else if constexpr (std::is_same_v<TControlClass, TEdit>)
    return static_cast<QtEditWidget*>(shown);
  else if constexpr (std::is_same_v<TControlClass, TButton>)
    return static_cast<QtButtonWidget*>(shown);
  else if constexpr (std::is_same_v<TControlClass, TProgressBar>)
    return static_cast<QtProgressBarWidget*>(shown);
  else
    return shown;
}
