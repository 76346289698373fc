// Text work on Windows: lower case as the system makes it, and the texts the
// Win32 front end reads whole.
#include "Application.h"
#include "Paths.h"
#include "Win32.h"

std::u16string TApplication::LowerCase(std::u16string_view text) {
  std::u16string lower(text);
  if (!lower.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), DWORD(lower.size()));
  return lower;
}

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::u16string text(std::size_t(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(std::size_t(copied > 0 ? copied : 0));
  return text;
}

std::u16string ModuleFileName(HMODULE module) {
  return ReadWholePath<char16_t>(MAX_PATH, [module](char16_t* buffer, std::size_t size) {
    return GetModuleFileNameW(module, reinterpret_cast<wchar_t*>(buffer), static_cast<DWORD>(size));
  });
}
