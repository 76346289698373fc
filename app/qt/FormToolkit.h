// The form's Qt part: its window, a widget of its own class that holds the
// controls' widgets and passes every key to the form's keyboard rules.
#pragma once

#include <QWidget>
#include <memory>

#include "Form.h"
#include "FrontEnd.h"

class TFormWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TFormWindow(TForm& form);

  void setVisible(bool visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm& form_;
};

struct TFormPart : TFormToolkit {
  explicit TFormPart(TForm& owner);

  TFontMeasure SetFormFont(const TWindowSettings& settings) override;
  void MakeWindow(const std::string& formClass, const TWindowSettings& settings, TSize clientSize) override;
  void ControlsMade(const TFormDescription& description, const std::vector<TControl*>& controls,
                    const std::vector<TControl*>& tabOrder) override;
  void Show() override { Window->show(); }
  void Hide() override { Window->hide(); }
  bool WindowVisible() const override { return Window->isVisible(); }
  TWindowFrame WindowFrame() const override;
  void MoveWindowTo(TPoint at, const TWindowFrame& frame) override;

  std::unique_ptr<TFormWindow> Window;
};

// The window of a form, as the widget of a control is its own (WidgetOf).
inline TFormWindow* WidgetOf(const TForm* form) { return form->Toolkit().Window.get(); }
