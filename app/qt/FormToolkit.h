// The form's Qt part: its window, a widget of its own class that holds the
// controls' widgets and moves the focus among them by the arrow keys.
#pragma once

#include <QWidget>
#include <memory>

#include "Form.h"

class TFormWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TFormWindow(TForm& form);

  void setVisible(bool visible) override;

  bool centreWhenShown = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SelectNext(bool forward);

  TForm& form_;
};

struct TForm::TToolkit {
  explicit TToolkit(TForm& form) : Window(std::make_unique<TFormWindow>(form)) {}

  std::unique_ptr<TFormWindow> Window;
};

// The window of a form, as the widget of a control is its own (WidgetOf).
inline TFormWindow* WidgetOf(const TForm* form) { return form->Toolkit().Window.get(); }
