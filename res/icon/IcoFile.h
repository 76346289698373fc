// The Windows .ico file of the drawn pictures: each stored as an
// uncompressed 32-bit image with its transparency mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IconPicture.h"

namespace icon {

std::vector<std::uint8_t> encodeIcon(const std::vector<Picture>& pictures);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace icon
