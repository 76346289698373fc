// The drawing of the program's icon: a four-band rainbow arch with a long
// shadow on a pale grey disc, antialiased, at each of the icon's sizes.
#pragma once

#include <array>

#include "IconPicture.h"

namespace icon {

// Arch measures in whole pixels, chosen per size so that the straight legs
// of every band start and end on pixel edges and stay crisp when small.
struct ArchLayout {
  int size;          // width and height of the image
  int bandWidth;     // width of each of the four bands
  int innerRadius;   // radius of the opening under the arch
  int legLength;     // how far the bands run straight down below the arc
  double roundness;  // 2 draws a round arc; more squares it off so that the
                     // bands of the smallest sizes meet the pixel grid
};

// Stored largest first, the order in which the icon lists its images.
inline constexpr std::array<ArchLayout, 8> kLayouts{{
    {128, 9, 10, 10, 2.0},
    {96, 7, 8, 8, 2.0},
    {72, 5, 6, 6, 2.0},
    {64, 4, 5, 5, 2.0},
    {48, 3, 4, 4, 2.0},
    {32, 2, 3, 3, 2.0},
    {24, 2, 2, 1, 2.5},
    {16, 1, 2, 2, 3.0},
}};

Picture drawIcon(const ArchLayout& layout);

}  // namespace icon
