// The shell's text services on Qt.
#include <QString>

#include "ShellPlatform.h"

namespace shell_platform {

std::u16string LowerCase(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toLower().toStdU16String();
}

bool IsPathSeparator(char16_t character) { return character == u'/'; }

}  // namespace shell_platform
