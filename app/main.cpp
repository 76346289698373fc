// Tintarama: makes folders of single-colour pictures.
#include "Application.h"
#include "ProgramScope.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  TProgramScope Program(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
