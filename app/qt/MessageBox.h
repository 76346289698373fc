// Every message box of the program goes through ShowMessageBox, so that the
// way boxes appear can be replaced as a whole (tests answer them unseen).
#pragma once

#include <QString>

#include "MessageBoxHook.h"

class QWidget;

// Style flags and the answer of a box.
enum : int { MB_OK = 0x0, MB_ICONERROR = 0x10, MB_TASKMODAL = 0x2000 };
enum : int { IDOK = 1 };

struct TMessageBoxRequest {
  QWidget* Owner = nullptr;  // nullptr: a box of its own, owned by no window
  QString Text;
  QString Caption;
  int Flags = MB_OK;
};

using TMessageBoxHandler = TMessageBoxHook<TMessageBoxRequest>::THandler;

// Shows the box through the current handler and returns the button pressed.
int ShowMessageBox(const TMessageBoxRequest& request);

// Installs a handler in place of the real box; an empty one restores it.
// Returns the handler that was installed before.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);

// The real box: modal to the whole program; afterwards the window that was
// active and the control that had the focus get them back.
int ExecMessageBox(const TMessageBoxRequest& request);
