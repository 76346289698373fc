// The application object's Windows part: its hidden window.
#pragma once

#include "Application.h"
#include "ErrorTrap.h"
#include "FrontEnd.h"
#include "Win32.h"

struct TApplicationPart : TApplicationToolkit, TWindowOf<TApplicationPart> {
  explicit TApplicationPart(TApplication& application) : application(application) {}

  // The hidden application window: never shown; owns error boxes while none
  // of the program's windows is active, hears the end of the session, and a
  // close sent to it closes the main form. Made the first time it is asked
  // for, at the latest once the main form is shown: nothing needs it before,
  // and the window on screen comes first.
  HWND Handle();
  bool HandleMade() const { return TWindowOf::Handle() != nullptr; }

  // The show command for the main form: the launcher's request to open
  // maximized or minimized without activation, otherwise normal.
  static int MainFormShowCommand(const STARTUPINFOW& startup);

  // One message at a time: a key message goes to its form's keyboard rules
  // first; anything else but the quit is translated and dispatched.
  TMessageTaken HandleMessage() override;
  void AwaitMessage() override { WaitMessage(); }
  void Terminate() override { PostQuitMessage(0); }
  void ShowMainForm(TForm& form) override;
  void MainFormCreated() override;
  void ReleasePointer() override;
  // Only ever one of this thread's, so of the program's.
  TNativeWindow ActiveWindow() const override { return GetActiveWindow(); }
  TNativeWindow HiddenOwnerOver(const std::optional<TBounds>& area) override;

  // The hidden window's messages.
  LRESULT HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

  TApplication& application;
};
