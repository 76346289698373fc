#include "SessionEnd.h"

#include "Application.h"

void EndSession() {
  // Every picture written so far is complete and closed; nothing else is
  // kept, and the system takes our windows away with the process.
  if (Application) Application->Terminate();
  ExitProcess(0);
}

bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result) {
  if (message == WM_QUERYENDSESSION) {
    result = TRUE;
    return true;
  }
  if (message == WM_ENDSESSION) {
    if (wParam) EndSession();
    result = 0;
    return true;
  }
  return false;
}
