#include "ProgramScope.h"

#include "Application.h"
#include "Random.h"
#include "StartupFailure.h"
#include "Win32.h"

// Common controls are registered once for the whole process; nothing to keep.
struct TProgramScope::TToolkit {};

std::unique_ptr<TProgramScope::TToolkit> TProgramScope::StartToolkit(int& /*argc*/, char** /*argv*/) {
  InstallLastResortHandler(ReportStartupFailure);
  Randomize();  // once, before any window exists
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  return std::make_unique<TToolkit>();
}

// The program reads no command line.
TProgramScope::TProgramScope(int& argc, char** argv) : toolkit_(StartToolkit(argc, argv)) {}

TProgramScope::~TProgramScope() = default;
