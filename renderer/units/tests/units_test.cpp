/*
 * Checks the unit helpers at their edges: engine-to-logical conversion truncates toward zero and
 * is held inside the limit, wide integers saturate, doubles truncate and saturate, and mulDiv
 * rounds halves away from zero or returns -1.
 */
#include "renderer/units/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kumi::renderer::units {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// The same value as kLogicalLimit, 1024 below the 32-bit maximum.
constexpr int32_t kLimit = kMax - 1024;

struct LogicalCase {
  int64_t engineUnits;
  int32_t pageScale;
  int32_t expected;
};

// For example, kLimit × 16 / 100 = 343597219 engine units gives 343597219 × 100 / 16 =
// 2147482618.75, which truncates to kLimit - 5; one unit more passes the limit and is held at
// kLimit.
TEST(Units, ToLogicalTruncatesTowardZeroAndHoldsEveryValueInsideTheLimit) {
  const LogicalCase cases[] = {
      {0, 100, 0},
      {16, 100, 100},
      {16, 10, 10},
      {1, 100, 6},       // 6.25
      {-1, 100, -6},     // toward zero, not down
      {-17, 100, -106},  // -106.25
      {-1, 10, 0},       // -0.625
      {kMax, 100, kLimit},
      {kMin, 100, -kLimit},
      {std::numeric_limits<int64_t>::max(), 100, kLimit},
      {std::numeric_limits<int64_t>::min(), 100, -kLimit},
      // Around the limit on a standard page: 16 engine units are 100.
      {int64_t{kLimit} * 16 / 100, 100, kLimit - 5},
      {int64_t{kLimit} * 16 / 100 + 1, 100, kLimit},
      {-(int64_t{kLimit} * 16 / 100 + 1), 100, -kLimit},
      // On a large page (10 per millimetre) no 32-bit record value reaches
      // the limit.
      {kMax, 10, 1342177279},
      {kMin, 10, -1342177280},
  };
  for (const LogicalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.engineUnits << " at scale " << c.pageScale);
    const int32_t v = toLogical(c.engineUnits, c.pageScale);
    EXPECT_EQ(v, c.expected);
    // What the callers do next stays in 32 bits: y upwards is a negation,
    // the shadow adds a millimetre (pageScale), rectangles add an extent.
    EXPECT_LE(std::abs(int64_t{v}) + 1024, int64_t{kMax});
    EXPECT_GE(-int64_t{v} - 1024, int64_t{kMin});
  }
}

// Values just past either end of the range saturate; doubles truncate first, so -0.5 becomes 0 and
// 2147483646.9 becomes 2147483646.
TEST(Units, WideValuesSaturateAndComputedOnesTruncate) {
  const struct {
    int64_t in;
    int32_t out;
  } wide[] = {{0, 0}, {-5, -5}, {kMax, kMax}, {int64_t{kMax} + 1, kMax},
              {kMin, kMin}, {int64_t{kMin} - 1, kMin},
              {std::numeric_limits<int64_t>::max(), kMax}, {std::numeric_limits<int64_t>::min(), kMin}};
  for (const auto& c : wide) EXPECT_EQ(clamp32(c.in), c.out) << c.in;

  const struct {
    double in;
    int32_t out;
  } computed[] = {{2.9, 2}, {-2.9, -2}, {-0.5, 0}, {2147483646.9, 2147483646},
                  {2147483647.5, kMax}, {1e300, kMax}, {-2147483648.5, kMin}, {-1e300, kMin},
                  {std::numeric_limits<double>::infinity(), kMax},
                  {-std::numeric_limits<double>::infinity(), kMin},
                  {std::nan(""), kMin}};
  for (const auto& c : computed) EXPECT_EQ(truncToI32(c.in), c.out) << c.in;
}

// 3 × 1 / 2 = 1.5 rounds to 2, and each sign pattern rounds the magnitude the same way. kMin × -1
// is 2^31, which does not fit, so it gives -1. The int64 extremes are held at ±2^62, so a small
// product divides to 0.
TEST(Units, MulDivRoundsHalvesAwayFromZeroAndGivesMinusOneWhenItCannot) {
  const struct {
    int32_t a, b;
    int64_t c;
    int32_t expected;
  } cases[] = {
      {4960, 2540, 600, 20997},  // 20997.33
      {7014, 2540, 600, 29693},  // 29692.6
      {3, 1, 2, 2},
      {-3, 1, 2, -2},
      {3, -1, 2, -2},
      {3, 1, -2, -2},
      {-3, -1, -2, -2},
      {0, 5, -7, 0},
      {1, 1, 0, -1},
      {kMax, 2540, 1, -1},
      {kMin, 1, 1, kMin},
      {kMin, -1, 1, -1},
      {kMax, kMax, kMax, kMax},
      {kMin, 1, std::numeric_limits<int64_t>::min(), 0},
      {5, 5, std::numeric_limits<int64_t>::max(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << " × " << c.b << " / " << c.c;
  }
}

}  // namespace
}  // namespace kumi::renderer::units
