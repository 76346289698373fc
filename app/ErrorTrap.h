// The error trap that every event handler and every message of a window runs
// in: an error must not cross into the toolkit's code that called us. It goes
// to the application's error box as an error of sender, and the caller
// carries on (a window's message counts as handled).
#pragma once

#include <type_traits>

#include "Object.h"

// Shows the error being handled as sender's (call it from a catch block).
void ShowTrappedError(TObject* sender);

template <class THandling>
auto Trapped(TObject* sender, THandling&& handling) noexcept -> decltype(handling()) {
  try {
    return handling();
  } catch (...) {
    ShowTrappedError(sender);
    if constexpr (!std::is_void_v<decltype(handling())>) return {};
  }
}
