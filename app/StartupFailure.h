// Errors that escape before the event loop runs: one task-modal
// "Application Error" box, then the program ends with exit code 1.
#pragma once

#include <string>

#include "ErrorText.h"

// Which module holds the code at address, and where in it.
TCodeLocation LocateCode(const void* address);

// Shows the current exception (the last-resort handler, InstallLastResortHandler) in the "Application Error" box and
// exits with 1.
[[noreturn]] void ReportStartupFailure();

// What the front end supplies (its StartupFailure.cpp):
// Writes the report where a program started from a terminal shows it, if
// anywhere.
void EchoStartupFailure(const std::u16string& text);
// Whether the toolkit is far enough up to show a box.
bool StartupFailureBoxCanShow();
