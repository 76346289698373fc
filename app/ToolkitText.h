// Text work that each toolkit does its own way, so that the shell's rules
// read as the system would; app/qt and app/win32 each provide it.
#pragma once

#include <string>
#include <string_view>

namespace toolkit_text {

// The text in lower case, as the system's own conversion makes it.
std::u16string LowerCase(std::u16string_view text);

}  // namespace toolkit_text
