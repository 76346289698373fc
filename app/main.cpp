// Tintarama: makes folders of single-colour pictures.
#include "AppPlatform.h"
#include "Application.h"
#include "Unit1.h"

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
#else
int main(int argc, char* argv[]) {
#endif
  TPlatform Platform(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
