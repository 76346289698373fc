// The application title, derived from the executable's file name.
#pragma once

#include <string>
#include <string_view>

// The file name after the last path separator, cut at its first '.', lower
// case after the first character (which is kept as it is).
std::u16string TitleFromExeName(std::u16string_view exePath);
