// The shell's text services on Windows.
#include "ShellPlatform.h"
#include "Win32.h"

namespace shell_platform {

std::u16string LowerCase(std::u16string_view text) {
  std::u16string lower(text);
  if (!lower.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), DWORD(lower.size()));
  return lower;
}

bool IsPathSeparator(char16_t character) { return character == u'\\'; }

}  // namespace shell_platform

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::u16string text(std::size_t(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(std::size_t(copied > 0 ? copied : 0));
  return text;
}

std::u16string ModuleFileName(HMODULE module) {
  // The system cuts the name to the buffer without saying how long it is:
  // grow until it fits.
  for (DWORD size = MAX_PATH;; size *= 2) {
    std::u16string path(size, u'\0');
    const DWORD length = GetModuleFileNameW(module, reinterpret_cast<wchar_t*>(path.data()), size);
    if (length == 0) return {};
    if (length < size) {
      path.resize(length);
      return path;
    }
    if (size > 1u << 20) return {};
  }
}
