// Errors that escape before the event loop runs: one task-modal
// "Application Error" box, then the program ends with exit code 1.
#pragma once

#include "ErrorText.h"

// Which module holds the code at address, and where in it.
TCodeLocation LocateCode(const void* address);

// Shows the current exception (the last-resort handler, InstallLastResortHandler) in the "Application Error" box and
// exits with 1.
[[noreturn]] void ReportStartupFailure();
