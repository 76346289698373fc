// Errors that escape before the event loop runs: one task-modal
// "Application Error" box, then the program ends with exit code 1.
#pragma once

#include <cstdint>
#include <string>

#include "ErrorText.h"

// Which module holds the code at address, and where in it.
TCodeLocation LocateCode(const void* address);

// Shows the current exception (the last-resort handler, InstallLastResortHandler) in the "Application Error" box and
// exits with 1.
[[noreturn]] void ReportStartupFailure();

// What the front end supplies (its StartupFailure.cpp):
// The path of the module that holds address, and the offset in it; an
// empty path for the executable itself, or for no module at all.
struct TModulePlace {
  std::u16string Path;
  std::uintptr_t Offset = 0;
};
TModulePlace ModuleAt(const void* address);
// Shows the text in the box, then ends the process with exit code 1.
[[noreturn]] void ShowStartupFailure(const std::u16string& text);
