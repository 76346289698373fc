// The process-wide random source: a 32-bit linear congruential generator.
#pragma once

#include <cstdint>

extern std::uint32_t RandSeed;

// Seeds RandSeed from the low 32 bits of a high-resolution counter.
void Randomize();

// Advances RandSeed, then returns a number from 0 to range - 1.
std::int32_t Random(std::int32_t range);
