/*
 * Routes each box to the replaceable handler if one is set, otherwise to the front end.
 */
#include "MessageBox.h"

#include <utility>

#include "FrontEnd.h"

namespace {

TMessageBoxHandler& CurrentHandler() {
  // Constructed on first call, whatever the files' initialisation order.
  static TMessageBoxHandler handler;
  return handler;
}

}  // namespace

int ShowMessageBox(const TMessageBoxRequest& request) {
  if (const TMessageBoxHandler& handler = CurrentHandler()) return handler(request);
  return FrontEnd().ExecMessageBox(request);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}
