/*
 * Asks for the text's length, copies with room for the closing null, then trims to what arrived.
 */
#include "Win32.h"

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::u16string text(std::size_t(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(std::size_t(copied > 0 ? copied : 0));
  return text;
}
