// Every message box of the program goes through one replaceable function,
// so that the way boxes appear can be replaced as a whole (tests answer them
// unseen). TRequest is the front end's description of a box.
#pragma once

#include <functional>
#include <utility>

template <class TRequest>
class TMessageBoxHook {
 public:
  using THandler = std::function<int(const TRequest&)>;

  // Shows the box through the installed handler, or through real.
  static int Show(const TRequest& request, int (*real)(const TRequest&)) {
    if (const THandler& handler = Current()) return handler(request);
    return real(request);
  }
  // Installs a handler (an empty one restores the real box); returns the one before.
  static THandler Set(THandler handler) { return std::exchange(Current(), std::move(handler)); }

 private:
  static THandler& Current() {
    static THandler handler;
    return handler;
  }
};
