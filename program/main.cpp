// Tintarama: makes folders of single-colour pictures.
#include <optional>

#include "Application.h"
#include "CommandLine.h"
#include "FrontEnd.h"
#include "ProgramScope.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  // Asked from a terminal or a script, the program runs with no window.
  if (const std::optional<int> status = RunCommandIfAsked(argc, argv)) return *status;
  TProgramScope Program(ToolkitFrontEnd(), argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
