/*
 * Builds both headers in zeroed buffers, then sends them and the pixel pieces through WriteWhole.
 * Numbers are stored byte by byte, lowest first, so neither host byte order nor struct padding
 * affects the file. The pieces are not checked against the size in the headers: the caller must
 * supply rows of BmpRowLength bytes, padding included.
 */
#include "BmpFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
static_assert(kBmpPixelOffset == kFileHeaderSize + kInfoHeaderSize);

void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int byte = 0; byte < 4; ++byte) at[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
}

}  // namespace

std::size_t BmpRowLength(int width, int bitsPerPixel) {
  // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) /
  // 32 = 3 words, so 12 bytes.
  return ((static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
}

void WriteBmp(ByteSink& sink, int bitsPerPixel, int width, int height, std::span<const TBytes> pixelPieces) {
  const std::uint32_t imageSize =
      static_cast<std::uint32_t>(BmpRowLength(width, bitsPerPixel) * static_cast<std::size_t>(std::max(height, 0)));

  std::array<std::uint8_t, kFileHeaderSize> fileHeader{};
  fileHeader[0] = 'B';
  fileHeader[1] = 'M';
  PutU32(&fileHeader[2], static_cast<std::uint32_t>(kBmpPixelOffset) + imageSize);
  PutU32(&fileHeader[10], kBmpPixelOffset);

  std::array<std::uint8_t, kInfoHeaderSize> infoHeader{};
  PutU32(&infoHeader[0], kInfoHeaderSize);
  PutU32(&infoHeader[4], static_cast<std::uint32_t>(width));
  PutU32(&infoHeader[8], static_cast<std::uint32_t>(height));  // positive: bottom row first
  PutU16(&infoHeader[12], 1);                                  // planes
  PutU16(&infoHeader[14], static_cast<std::uint16_t>(bitsPerPixel));
  PutU32(&infoHeader[20], imageSize);  // compression, at 16, stays 0: uncompressed

  WriteWhole(sink, fileHeader);
  WriteWhole(sink, infoHeader);
  WriteWhole(sink, pixelPieces);
}
