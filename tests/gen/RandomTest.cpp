#include <gtest/gtest.h>

#include "Random.h"

TEST(GenRandom, KnownSequenceFromAFixedSeed) {
  RandSeed = 0x12345678;
  EXPECT_EQ(Random(999999999), 794365902);
  EXPECT_EQ(Random(255), 121);
  EXPECT_EQ(Random(255), 216);
  EXPECT_EQ(Random(255), 241);
}

// States and results worked out apart from the program, once.
TEST(GenRandom, KnownStepsFromKnownStates) {
  struct Row {
    std::uint32_t seed;
    std::int32_t range;
    std::uint32_t nextSeed;
    std::int32_t result;
  };
  const Row rows[] = {
      {1, 100, 134775814u, 3},
      {0x12345678, 999999999, 3411775577u, 794365902},
      {0x80000000, 255, 2147483649u, 127},
      {0xFFFFFFFF, 1000, 4160191484u, 968},
      {123456789, 10, 2335298922u, 5},
  };
  for (const Row& row : rows) {
    RandSeed = row.seed;
    EXPECT_EQ(Random(row.range), row.result) << row.seed;
    EXPECT_EQ(RandSeed, row.nextSeed) << row.seed;
  }
}

TEST(GenRandom, AdvancesTheStateBeforeTakingTheResult) {
  RandSeed = 0;
  EXPECT_EQ(Random(1000), 0);  // new state 1: (1 * 1000) >> 32
  EXPECT_EQ(RandSeed, 1u);
  RandSeed = 0xFFFFFFFF;  // wraps: -1 * 134775813 + 1 = -134775812, that is 2^32 - 134775812
  Random(2);
  EXPECT_EQ(RandSeed, 4160191484u);
}

TEST(GenRandom, StaysBelowItsRangeAtTheTopOfTheState) {
  // The largest possible state gives range - 1, never range.
  RandSeed = 0x4D60AE66;  // 0x4D60AE66 * 134775813 + 1 = 0xFFFFFFFF mod 2^32
  EXPECT_EQ(Random(255), 254);
  EXPECT_EQ(RandSeed, 0xFFFFFFFFu);
}
