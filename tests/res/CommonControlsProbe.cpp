// Linked with the program's resources only: shows that the manifest is
// honoured, i.e. that the system loads version 6 of the common controls from
// its side-by-side store rather than the old one from the system folder.
// (The DLL's own version number says nothing: wine reports 5.81 for both.)
// Prints the path of the loaded comctl32.dll; exit code 0 when it is version 6.
#include <windows.h>
// commctrl.h builds on the types windows.h declares.
#include <commctrl.h>

#include <cstdio>
#include <cwctype>
#include <string>

int main() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&controls)) {
    std::fputs("InitCommonControlsEx failed\n", stderr);
    return 2;
  }
  HMODULE library = GetModuleHandleW(L"comctl32.dll");
  if (library == nullptr) {
    std::fputs("comctl32.dll is not loaded\n", stderr);
    return 2;
  }
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(library, path.data(), static_cast<DWORD>(path.size())));
  std::printf("%ls\n", path.c_str());
  for (wchar_t& character : path) {
    character = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
  }
  const bool sideBySide = path.find(L"\\winsxs\\") != std::wstring::npos &&
                          path.find(L"common-controls") != std::wstring::npos &&
                          path.find(L"_6.0.") != std::wstring::npos;
  return sideBySide ? 0 : 1;
}
