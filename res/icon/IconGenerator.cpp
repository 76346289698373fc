// Draws the program's icon (a four-band rainbow arch with a long shadow on a
// pale grey disc) and writes it as a Windows .ico file holding eight
// uncompressed 32-bit images.
//
// Usage: IconGenerator <output.ico>

#include <exception>
#include <iostream>
#include <vector>

#include "ArchDrawing.h"
#include "IcoFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "IconGenerator") << " <output.ico>\n";
    return 2;
  }
  try {
    std::vector<icon::Picture> pictures;
    for (const icon::ArchLayout& layout : icon::kLayouts) {
      pictures.push_back(icon::drawIcon(layout));
    }
    icon::writeFile(argv[1], icon::encodeIcon(pictures));
  } catch (const std::exception& error) {
    std::cerr << "IconGenerator: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
