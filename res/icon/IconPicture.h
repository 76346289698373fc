// A picture of the program's icon as the drawing makes it and the .ico
// writer stores it.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

struct Pixel {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

// A square picture, rows top to bottom.
struct Picture {
  int size = 0;
  std::vector<Pixel> pixels;
};

}  // namespace icon
