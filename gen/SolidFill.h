// Pixels of one colour laid into memory as fast as it will go: the fill
// behind the picture object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One 24-bit pixel as it is stored: blue, green, red.
using TStoredPixel = std::array<std::uint8_t, 3>;

// Paints `bytes` (a multiple of 3) with the pixel, one after another.
void RepeatPixel(std::uint8_t* at, std::size_t bytes, const TStoredPixel& pixel);

// Repeats the first `filled` bytes at `at` up to `bytes`.
void RepeatForward(std::uint8_t* at, std::size_t filled, std::size_t bytes);

// Paints whole rows of rowLength bytes from `at` on: `width` pixels across,
// then the padding byte up to the row's end.
void PaintRows(std::uint8_t* at, std::size_t rows, std::size_t width, std::size_t rowLength, const TStoredPixel& pixel,
               std::uint8_t padding);
