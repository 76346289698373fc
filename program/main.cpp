// Tintarama: makes folders of single-colour pictures.
#include "Application.h"
#include "FrontEnd.h"
#include "ProgramScope.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  TProgramScope Program(ToolkitFrontEnd(), argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
