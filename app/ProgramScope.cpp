#include "ProgramScope.h"

#include "Application.h"
#include "ErrorText.h"
#include "Random.h"
#include "StartupFailure.h"

TProgramScope::TProgramScope(int& argc, char** argv) {
  InstallLastResortHandler(ReportStartupFailure);  // an error on the way up is reported too
  Randomize();                                     // once, before any window exists
  toolkit_ = StartToolkit(argc, argv);
  application_ = std::make_unique<TApplication>();
  Application = application_.get();
}

TProgramScope::~TProgramScope() {
  // Its forms go with it; nothing may reach it through Application meanwhile.
  Application = nullptr;
  application_.reset();
}
