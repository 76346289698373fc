// The application object on Windows: its title, its hidden window, the forms
// it owns, the message loop, the handling of errors that escape event
// handlers, and termination.
#pragma once

#include <exception>
#include <string>

#include "ApplicationBase.h"
#include "Form.h"
#include "MessageBox.h"
#include "Object.h"
#include "Win32.h"

class TApplication : public TObject, public TApplicationBase<TApplication, TForm> {
 public:
  // Takes the title from the executable's file name and makes the hidden
  // application window.
  TApplication();
  ~TApplication() override;

  std::u16string Title;
  // The hidden application window: never shown; owns error boxes while none
  // of the program's windows is active, hears the end of the session, and a
  // close sent to it closes the main form.
  HWND Handle() const { return handle_; }

  // Shows the main form as the launcher asked and handles messages until
  // Terminated, waiting while there are none.
  void Run();
  // Handles every pending message, then returns without waiting.
  void ProcessMessages();
  // Takes one message if there is one: a quit sets Terminated; a key message
  // goes to its form's keyboard rules first; anything else is translated and
  // dispatched. False when the queue was empty.
  bool ProcessMessage();
  // Shows the error being handled (call it from a catch block).
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  int MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags = MB_OK);
  // Posts a quit; whichever loop takes it sets Terminated.
  void Terminate();

  // The show command for the main form: the launcher's request to open
  // maximized or minimized without activation, otherwise normal.
  static int MainFormShowCommand(const STARTUPINFOW& startup);

 private:
  friend class TApplicationBase<TApplication, TForm>;
  // The main form has its own taskbar button; the hidden window's text is
  // no longer shown anywhere.
  void MainFormCreated();
  void HandleMessage();
  static LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND handle_ = nullptr;
};

extern TApplication* Application;
