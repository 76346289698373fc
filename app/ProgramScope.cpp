#include "ProgramScope.h"

#include <cstdio>

#include "Application.h"
#include "ErrorText.h"
#include "FrontEnd.h"
#include "OperatingSystem.h"
#include "Random.h"
#include "StartupFailure.h"
#include "StepClock.h"

void EndSession() {
  // Every picture written so far is complete and closed; nothing else is
  // kept, and the system takes our windows away with the process.
  if (Application) Application->Terminate();
  std::fflush(nullptr);
  platform::EndProcess(0);
}

TProgramScope::TProgramScope(TFrontEnd& frontEnd, int& argc, char** argv) {
  ClockStep("main");
  InstallFrontEnd(frontEnd);
  InstallLastResortHandler(ReportStartupFailure);  // an error on the way up is reported too
  Randomize();                                     // once, before any window exists
  toolkit_ = frontEnd.StartToolkit(argc, argv);
  ClockStep("toolkit started");
  application_ = std::make_unique<TApplication>();
  Application = application_.get();
  ClockStep("application made");
}

TProgramScope::~TProgramScope() {
  // Its forms go with it; nothing may reach it through Application meanwhile.
  Application = nullptr;
  application_.reset();
}
