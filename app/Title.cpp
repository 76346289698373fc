#include "Title.h"

#include "Paths.h"
#include "WideText.h"

std::u16string TitleFromExeName(std::u16string_view exePath, TLowerCase lowerCase) {
  std::u16string_view name = exePath.substr(FolderLength(exePath));
  if (const std::size_t dot = name.find(u'.'); dot != std::u16string_view::npos) name = name.substr(0, dot);
  if (name.empty()) return {};
  // The first character may be a surrogate pair; it stays whole and unchanged.
  const std::size_t first = FirstCharacterLength(name);
  return std::u16string(name.substr(0, first)) + lowerCase(name.substr(first));
}
