// The bar's position for a picture of a run, as the x87 unit works it out.
#include <cstdint>

#include "GenerationRun.h"
#include "TestSupport.h"

namespace {

TEST(GenProgress, RoundsInExtendedPrecisionTiesToEven) {
  struct Case {
    std::int64_t i;
    std::int32_t d;
    std::int64_t position;
  };
  const Case cases[] = {{59, 200, 29}, {1, 200, 0},     {3, 200, 2},
                        {5, 200, 2},   {200, 200, 100}, {1, 8, 12},
                        {3, 8, 38},    {5, -1, -500},   {2147483647, 1, 214748364700}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPosition(c.i, c.d), c.position) << c.i << " / " << c.d;
  EXPECT_ERROR(ProgressPosition(0, 0), EInvalidOp, "Invalid floating point operation");
  EXPECT_ERROR(ProgressPosition(7, 0), EZeroDivide, "Floating point division by zero");
}

// Code elsewhere in the process (Windows starts threads this way) may leave the
// x87 unit at 53 bits, where 59 / 200 * 100 would round to 30.
TEST(GenProgress, HoldsWhenTheFloatingPointUnitWasSetToDoublePrecision) {
  std::uint16_t saved = 0, after = 0;
  asm volatile("fnstcw %0" : "=m"(saved));
  const std::uint16_t doublePrecision = static_cast<std::uint16_t>((saved & ~0x0300) | 0x0200);
  asm volatile("fldcw %0" : : "m"(doublePrecision));
  const std::int64_t position = ProgressPosition(59, 200);
  asm volatile("fnstcw %0" : "=m"(after));
  asm volatile("fldcw %0" : : "m"(saved));
  EXPECT_EQ(position, 29);
  EXPECT_EQ(after, doublePrecision);  // left as it was found
}

}  // namespace
