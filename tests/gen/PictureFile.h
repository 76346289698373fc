// A picture as a run writes it: 300 x 300 pixels in 24 bits, uncompressed,
// behind the 14 bytes of the file header and the 40 of the picture header.
// What the tests of every layer, and the end-to-end scripts (tests/e2e/lib.sh
// reads this line), expect of each file.
#pragma once

#include <cstddef>

inline constexpr std::size_t kPictureFileSize = 270054;

static_assert(kPictureFileSize == 14 + 40 + 300 * 300 * 3);
