// The layout of an uncompressed direct-colour Windows BMP file, written to a byte
// sink: a 14-byte file header, a 40-byte info header and the pixel rows.
#pragma once

#include <cstddef>
#include <span>

#include "ByteSink.h"

// Where the pixels begin: no colour table above 8 bits per pixel, the only
// depths written.
inline constexpr std::size_t kBmpPixelOffset = 14 + 40;

// Bytes in a row of pixels: a multiple of 4.
std::size_t BmpRowLength(int width, int bitsPerPixel);

// Writes the file in three blocks, each whole (WriteWhole): the file header,
// the info header, and the pixel bytes, bottom row first, given as pieces
// that follow one another in the file.
void WriteBmp(ByteSink& sink, int bitsPerPixel, int width, int height, std::span<const TBytes> pixelPieces);
