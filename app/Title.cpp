#include "Title.h"

#include "ShellPlatform.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string TitleFromExeName(std::u16string_view exePath) {
  std::u16string_view name = exePath;
  for (std::size_t i = exePath.size(); i > 0; --i) {
    if (shell_platform::IsPathSeparator(exePath[i - 1])) {
      name = exePath.substr(i);
      break;
    }
  }
  if (const std::size_t dot = name.find(u'.'); dot != std::u16string_view::npos) name = name.substr(0, dot);
  if (name.empty()) return {};
  // The first character may be a surrogate pair; it stays whole and unchanged.
  const std::size_t first = name.size() > 1 && IsHighSurrogate(name[0]) && IsLowSurrogate(name[1]) ? 2 : 1;
  return std::u16string(name.substr(0, first)) + shell_platform::LowerCase(name.substr(first));
}
