#include "StartupFailure.h"

#include <cstdlib>

#include "MessageBox.h"
#include "Paths.h"
#include "WideText.h"
#include "Win32.h"

namespace {

std::u16string FileNameOf(const std::u16string& path) { return path.substr(FolderLength(path)); }

}  // namespace

TCodeLocation LocateCode(const void* address) {
  HMODULE module = nullptr;
  if (address &&
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<const wchar_t*>(address), &module)) {
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module);
    return {FileNameOf(ModuleFileName(module)), offset};
  }
  return {FileNameOf(ModuleFileName(nullptr)), 0};
}

void ReportStartupFailure() {
  const TFailure failure = CurrentFailure();
  const std::u16string text = StartupFailureText(WideFromNarrow(failure.ClassName), LocateCode(failure.Address),
                                                 WideFromNarrow(failure.Message));
  ShowMessageBox({nullptr, text, u"Application Error", MB_TASKMODAL | MB_ICONERROR});
  ExitProcess(1);
}
