/*
 * Ties the global Application pointer to the lifetime of the object that TPlatform owns.
 */
#include "AppPlatform.h"

#include "Application.h"
#include "Random.h"
#include "StartupFailure.h"

TPlatform::TPlatform(int& /*argc*/, char** /*argv*/) {
  InstallLastResortHandler(ReportStartupFailure);
  Randomize();  // once, before any window exists
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  application_ = std::make_unique<TApplication>();
  Application = application_.get();
}

TPlatform::~TPlatform() {
  // Cleared first, so code that runs while the forms are destroyed finds null here.
  Application = nullptr;
  application_.reset();  // destroys the forms
}
