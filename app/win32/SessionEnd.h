// Ending with the desktop session: every window of the program agrees to the
// end, and once the session confirms it the program ends at once with exit
// code 0. Messages are taken only by the message loop, so a run is never cut
// inside a picture (EndSession, ProgramScope.h).
#pragma once

#include "Win32.h"

// The session's end as every window of the program hears it. True when
// message was one of those, with the answer in result.
bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result);
