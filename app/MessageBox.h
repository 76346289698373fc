// Message boxes. Every box of the program goes through ShowMessageBox, so
// that the way boxes appear can be replaced as a whole (tests answer them
// unseen). The real box, ExecMessageBox, is the front end's (its
// MessageBox.cpp): modal to the whole program.
#pragma once

#include <functional>
#include <string>
#include <utility>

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

// The real box; afterwards the window that was active and the control that
// had the focus get them back.
int ExecMessageBox(const TMessageBoxRequest& request);

namespace message_box_detail {
inline TMessageBoxHandler& CurrentHandler() {
  static TMessageBoxHandler handler;
  return handler;
}
}  // namespace message_box_detail

// Shows the box through the current handler and returns the button pressed.
inline int ShowMessageBox(const TMessageBoxRequest& request) {
  if (const TMessageBoxHandler& handler = message_box_detail::CurrentHandler()) return handler(request);
  return ExecMessageBox(request);
}

// Installs a handler in place of the real box; an empty one restores it.
// Returns the handler that was installed before.
inline TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  return std::exchange(message_box_detail::CurrentHandler(), std::move(handler));
}
