// Errors that escape before the event loop runs: one "Application Error" box,
// then the program ends with exit code 1.
#pragma once

#include <QString>
#include <cstdint>

struct TCodeLocation {
  QString Module;         // file name of the module holding the code
  std::uintptr_t Offset;  // from the start of that module
};

// Which module holds the code at address, and where in it.
TCodeLocation LocateCode(const void* address);

// "Exception <class> in module <module> at <offset>.\r\n<message>[.]\r\n"
QString StartupFailureText(const QString& className, const TCodeLocation& where, const QString& message);

// Makes an error that no trap takes end the program through ReportStartupFailure.
void InstallLastResortHandler();

// Shows the current exception in the "Application Error" box and exits with 1.
[[noreturn]] void ReportStartupFailure();
