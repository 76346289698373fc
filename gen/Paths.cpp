/*
 * Finds the last separator by searching backwards, with one template behind both the narrow and
 * the wide overload.
 */
#include "Paths.h"

#include <algorithm>

#include "OperatingSystem.h"

namespace {

template <typename Char>
std::size_t FolderLengthOf(std::basic_string_view<Char> path) {
  const auto separator = std::find_if(path.rbegin(), path.rend(), [](Char c) { return IsPathSeparator(c); });
  return static_cast<std::size_t>(path.rend() - separator);
}

}  // namespace

bool IsPathSeparator(char32_t character) {
  const std::string_view separators = platform::kPathSeparators;
  // The range check comes first, so that the cast can't turn a wide unit such as U+012F into '/'.
  return character < 0x80 && separators.find(static_cast<char>(character)) != std::string_view::npos;
}

std::size_t FolderLength(std::string_view path) { return FolderLengthOf(path); }
std::size_t FolderLength(std::u16string_view path) { return FolderLengthOf(path); }
