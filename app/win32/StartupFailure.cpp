#include "StartupFailure.h"

#include "MessageBox.h"
#include "Win32.h"

TModulePlace ModuleAt(const void* address) {
  HMODULE module = nullptr;
  if (!address ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<const wchar_t*>(address), &module))
    return {};
  return {ModuleFileName(module), reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module)};
}

void ShowStartupFailure(const std::u16string& text) {
  ShowMessageBox({nullptr, text, u"Application Error", MB_TASKMODAL | MB_ICONERROR});
  ExitProcess(1);
}
