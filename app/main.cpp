// Tintarama: makes folders of single-colour pictures.
#include "AppPlatform.h"
#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  TPlatform Platform(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
