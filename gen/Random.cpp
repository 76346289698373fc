/*
 * Keeps one seed for the whole process, which Randomize sets and each Random call advances.
 */
#include "Random.h"

#include "OperatingSystem.h"

std::uint32_t RandSeed = 0;

void Randomize() {
  const std::uint64_t counter = platform::HighResolutionCounter();
  RandSeed = static_cast<std::uint32_t>(counter != 0 ? counter : platform::TickCount());
}

std::int32_t Random(std::int32_t range) {
  RandSeed = RandSeed * 134775813u + 1u;  // wraps modulo 2^32
  // Takes the product's high half: seed 0x80000000 with range 10 gives 5.
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(range)) >> 32);
}
