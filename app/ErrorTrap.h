// The error trap that every event handler and every message of a window runs
// in: an error must not cross into the toolkit's code that called us. It goes
// to the application's error box, and the caller carries on (a window's
// message counts as handled).
#pragma once

#include <type_traits>

// Shows the error being handled (call it from a catch block).
void ShowTrappedError();

template <class THandling>
auto Trapped(THandling&& handling) noexcept -> decltype(handling()) {
  try {
    return handling();
  } catch (...) {
    ShowTrappedError();
    if constexpr (!std::is_void_v<decltype(handling())>) return {};
  }
}
