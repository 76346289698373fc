#include "Win32FrontEnd.h"

#include "Win32.h"

// Common controls are registered once for the whole process; nothing to keep.
std::shared_ptr<void> StartCommonControls() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  return nullptr;
}
