// Text work on Qt.
#include <QString>

#include "ToolkitText.h"

namespace toolkit_text {

std::u16string LowerCase(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toLower().toStdU16String();
}

}  // namespace toolkit_text
