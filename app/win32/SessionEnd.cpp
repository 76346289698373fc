/*
 * Answers both session-end messages; a cancelled end, WM_ENDSESSION with wParam zero, leaves the
 * program running.
 */
#include "SessionEnd.h"

#include "ProgramScope.h"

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
