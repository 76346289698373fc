// The application object: its title, the forms it owns, the event loop, the
// handling of errors that escape event handlers, and termination.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "Form.h"
#include "FormConstruction.h"
#include "MessageBox.h"

class QWidget;

class TApplication : public QObject {
  Q_OBJECT

 public:
  // Takes the title from the executable's file name and the icon MAINICON.
  TApplication();
  ~TApplication() override;

  QString Title;
  bool MainFormOnTaskBar = false;
  TForm* MainForm() const { return mainForm_; }
  bool Terminated() const { return terminated_; }

  void Initialize();

  // Makes a form owned by the application; the first one becomes MainForm.
  // Reference points at the form while it is being built and is cleared
  // again when building it fails.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference);

  // Shows the main form and handles events until Terminated, waiting while
  // there are none.
  void Run();
  // Handles every pending event, then returns without waiting.
  void ProcessMessages();
  // Shows the error being handled (call it from a catch block).
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  int MessageBox(const QString& Text, const QString& Caption, int Flags = MB_OK);
  // Posts a quit; whichever loop takes it sets Terminated.
  void Terminate();

  // Owns error boxes while none of the program's windows is active. Never shown.
  QWidget* FallbackOwner() const { return fallbackOwner_.get(); }

 protected:
  bool event(QEvent* event) override;

 private:
  void AdoptForm(TForm* form);

  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::vector<std::unique_ptr<TForm, TFormDeleter<TForm>>> forms_;
  std::unique_ptr<QWidget> fallbackOwner_;
};

extern TApplication* Application;

template <class TFormClass>
void TApplication::CreateForm(TFormClass*& Reference) {
  static_assert(std::is_base_of_v<TForm, TFormClass>);
  AdoptForm(ConstructForm(Reference, this));
}
