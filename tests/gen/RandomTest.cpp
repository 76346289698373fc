#include <gtest/gtest.h>

#include "Random.h"

TEST(Random, KnownSequenceFromAFixedSeed) {
  RandSeed = 0x12345678;
  EXPECT_EQ(Random(999999999), 794365902);
  EXPECT_EQ(Random(255), 121);
  EXPECT_EQ(Random(255), 216);
  EXPECT_EQ(Random(255), 241);
}

TEST(Random, AdvancesTheStateBeforeTakingTheResult) {
  RandSeed = 0;
  EXPECT_EQ(Random(1000), 0);  // new state 1: (1 * 1000) >> 32
  EXPECT_EQ(RandSeed, 1u);
  RandSeed = 0xFFFFFFFF;  // wraps: 0xFFFFFFFF * 134775813 + 1 mod 2^32
  Random(2);
  EXPECT_EQ(RandSeed, static_cast<std::uint32_t>(0xFFFFFFFFull * 134775813ull + 1));
}

TEST(Random, StaysBelowItsRangeAtTheTopOfTheState) {
  // The largest possible state gives range - 1, never range.
  RandSeed = 0x4D60AE66;  // 0x4D60AE66 * 134775813 + 1 = 0xFFFFFFFF mod 2^32
  EXPECT_EQ(Random(255), 254);
  EXPECT_EQ(RandSeed, 0xFFFFFFFFu);
}
