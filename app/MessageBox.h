// Message boxes. Every box of the program goes through ShowMessageBox, so
// that the way boxes appear can be replaced as a whole (tests answer them
// unseen). The real box is the front end's (TFrontEnd::ExecMessageBox).
#pragma once

#include <functional>
#include <string>

#include "Object.h"

// Style flags and the answer of a box, where the system's headers have not
// given them already.
#ifndef MB_OK
enum : int { MB_OK = 0x0, MB_ICONERROR = 0x10, MB_TASKMODAL = 0x2000 };
enum : int { IDOK = 1 };
#endif

struct TMessageBoxRequest {
  TNativeWindow Owner = nullptr;  // nullptr: a box of its own, owned by no window
  std::u16string Text;
  std::u16string Caption;
  int Flags = MB_OK;
};

using TMessageBoxHandler = std::function<int(const TMessageBoxRequest&)>;

// Shows the box through the current handler and returns the button pressed.
int ShowMessageBox(const TMessageBoxRequest& request);

// Installs a handler in place of the real box; an empty one restores it.
// Returns the handler that was installed before.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
