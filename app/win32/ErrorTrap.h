// The error trap that every window's message handling runs in.
#pragma once

#include "Object.h"
#include "Win32.h"

// Runs a window's message handling inside the error trap: no error may cross
// into the system's code that called us. It is shown as an error of sender,
// and the message counts as handled.
void HandleWindowError(TObject* sender);
template <class THandling>
LRESULT Trapped(TObject* sender, THandling&& handling) noexcept {
  try {
    return handling();
  } catch (...) {
    HandleWindowError(sender);
    return 0;
  }
}
