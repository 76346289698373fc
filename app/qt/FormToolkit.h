// The form's Qt part: its window, a widget of its own class that holds the
// controls' widgets and passes every key to the form's keyboard rules.
#pragma once

#include <QWidget>
#include <memory>

#include "Form.h"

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

struct TForm::TToolkit {
  explicit TToolkit(TForm& owner) : Window(std::make_unique<TFormWindow>(owner)) {}

  std::unique_ptr<TFormWindow> Window;
};

// The window of a form, as the widget of a control is its own (WidgetOf).
inline TFormWindow* WidgetOf(const TForm* form) { return form->Toolkit().Window.get(); }
