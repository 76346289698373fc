// The few text services that the shell's rules take from the system; each
// front end provides them (app/qt, app/win32).
#pragma once

#include <string>
#include <string_view>

namespace shell_platform {

// The text in lower case, as the system's own conversion makes it.
std::u16string LowerCase(std::u16string_view text);

// Whether the character separates folders in the system's paths.
bool IsPathSeparator(char16_t character);

}  // namespace shell_platform
