// The application object's Windows part: its hidden window.
#pragma once

#include "Application.h"
#include "ErrorTrap.h"
#include "FrontEnd.h"
#include "Win32.h"

struct TApplication::TToolkit : TApplicationToolkit {
  explicit TToolkit(TApplication& application) : application(application) {}
  ~TToolkit() override;
  TToolkit(const TToolkit&) = delete;
  TToolkit& operator=(const TToolkit&) = delete;

  // The hidden application window: never shown; owns error boxes while none
  // of the program's windows is active, hears the end of the session, and a
  // close sent to it closes the main form. Made the first time it is asked
  // for, at the latest once the main form is shown: nothing needs it before,
  // and the window on screen comes first.
  HWND Handle();
  bool HandleMade() const { return handle != nullptr; }

  // The show command for the main form: the launcher's request to open
  // maximized or minimized without activation, otherwise normal.
  static int MainFormShowCommand(const STARTUPINFOW& startup);

  // One message at a time: a quit sets Terminated; a key message goes to its
  // form's keyboard rules first; anything else is translated and dispatched.
  bool HandleMessage() override;
  void AwaitMessage() override { WaitMessage(); }
  void Terminate() override { PostQuitMessage(0); }
  void ShowMainForm(TForm& form) override;
  void MainFormCreated() override;
  void ReleasePointer() override;
  // Only ever one of this thread's, so of the program's.
  TNativeWindow ActiveWindow() const override { return GetActiveWindow(); }
  TNativeWindow HiddenOwnerOver(const std::optional<TBounds>& area) override;

  TApplication& application;
  HWND handle = nullptr;

 private:
  static LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
