// Every message box of the program goes through ShowMessageBox, so that the
// way boxes appear can be replaced as a whole (tests answer them unseen).
#pragma once

#include <string>

#include "MessageBoxHook.h"
#include "Win32.h"

struct TMessageBoxRequest {
  HWND Owner = nullptr;  // nullptr: a box of its own, owned by no window
  std::u16string Text;
  std::u16string Caption;
  int Flags = MB_OK;
};

using TMessageBoxHandler = TMessageBoxHook<TMessageBoxRequest>::THandler;

// Shows the box through the current handler and returns the button pressed.
int ShowMessageBox(const TMessageBoxRequest& request);

// Installs a handler in place of the real box; an empty one restores it.
// Returns the handler that was installed before.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);

// The real box (MessageBoxW). While it is up every other visible and enabled
// window of the program is disabled; afterwards they are enabled again, the
// window that was active is activated and the control that had the focus
// gets it back.
int ExecMessageBox(const TMessageBoxRequest& request);
