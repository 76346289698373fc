// The application object: its title, the forms it owns, the event loop, the
// handling of errors that escape event handlers, and termination.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <memory>

#include "ApplicationBase.h"
#include "Form.h"
#include "MessageBox.h"

class QWidget;

class TApplication : public QObject, public TApplicationBase<TApplication, TForm> {
  Q_OBJECT

 public:
  // Takes the title from the executable's file name and the icon MAINICON.
  TApplication();
  ~TApplication() override;

  QString Title;

  // The event loop: Run shows the main form and handles events until
  // Terminated, waiting while there are none; ProcessMessages handles every
  // pending event and returns without waiting; Terminate posts a quit, and
  // whichever loop takes it sets Terminated.
  void Run();
  void ProcessMessages();
  void Terminate();

  // Shows the error being handled (call it from a catch block).
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  // A box owned by the active window, or by FallbackOwner() while none is.
  int MessageBox(const QString& Text, const QString& Caption, int Flags = MB_OK);

  // Owns error boxes while none of the program's windows is active. Never shown.
  QWidget* FallbackOwner() const { return fallbackOwner_.get(); }

 protected:
  bool event(QEvent* event) override;

 private:
  friend class TApplicationBase<TApplication, TForm>;
  void MainFormCreated() {}

  std::unique_ptr<QWidget> fallbackOwner_;
};

extern TApplication* Application;
