// The progress bar takes any position and shows it held to 0..100.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <limits>

#include "StdCtrls.h"

namespace {

TEST(ProgressBar, AnyPositionIsHeldToTheRange) {
  struct Row {
    std::int64_t set;
    int shown;
  };
  // The 64-bit rows catch narrowing: 1 << 32 cut to 32 bits is 0, yet the bar must show 100.
  const Row rows[] = {
      {57, 57},
      {150, 100},
      {-20, 0},
      {101, 100},
      {-1, 0},
      {100, 100},
      {0, 0},
      {std::numeric_limits<std::int64_t>::max(), 100},
      {std::numeric_limits<std::int64_t>::min(), 0},
      {std::int64_t(1) << 32, 100},
  };
  TProgressBar bar;
  for (const Row& row : rows) {
    bar.SetPosition(50);  // a position that a stale value would keep
    bar.SetPosition(row.set);
    EXPECT_EQ(bar.Position(), row.shown) << "position " << row.set;
  }
}

TEST(ProgressBar, BeyondTheEndsLooksFullOrEmpty) {
  TProgressBar bar;
  bar.resize(216, 16);
  const auto look = [&bar](std::int64_t position) {
    bar.SetPosition(position);
    return bar.grab().toImage();
  };
  const QImage full = look(100);
  const QImage empty = look(0);
  // The pictures are compared, so this covers the drawing and not just Position(). If full and
  // empty looked alike, the two equalities below would prove nothing.
  ASSERT_NE(full, empty);
  EXPECT_EQ(look(150), full);
  EXPECT_EQ(look(-20), empty);
  EXPECT_NE(look(50), full);
}

}  // namespace
