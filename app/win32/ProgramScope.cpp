#include "ProgramScope.h"

#include "Win32.h"

// Common controls are registered once for the whole process; nothing to keep.
std::shared_ptr<void> TProgramScope::StartToolkit(int& /*argc*/, char** /*argv*/) {
  // The program reads no command line.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  return nullptr;
}
