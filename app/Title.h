// The application title, derived from the executable's file name.
#pragma once

#include <string>
#include <string_view>

// A text in lower case, as the toolkit's own conversion makes it; the front
// end hands in its toolkit's, so that the title reads as the system would.
using TLowerCase = std::u16string (*)(std::u16string_view text);

// The file name after the last path separator, cut at its first '.', lower
// case (by lowerCase) after the first character, which is kept as it is.
std::u16string TitleFromExeName(std::u16string_view exePath, TLowerCase lowerCase);
