#pragma once

// Record units (engine units, 1/16 mm) to a page's logical units, and the
// one way the renderer brings wide intermediate values back into 32 bits.

#include <cstdint>
#include <limits>

namespace kumi::renderer::units {

// The widest logical coordinate a converted record value takes. Held 1024
// inside the 32-bit range on both sides, so every later use stays in range:
// negation for y upwards, and an added offset such as the shadow's
// millimetre (at most 100 logical units) or the margin shift.
inline constexpr int64_t kLogicalLimit = std::numeric_limits<int32_t>::max() - 1024;

// A wide value saturated at the 32-bit range.
constexpr int32_t clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A computed value truncated toward zero and saturated; NaN (never expected,
// but not undefined) gives the lower bound.
constexpr int32_t truncToI32(double v) {
  if (!(v > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(v < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Engine units to logical units (pageScale units per millimetre), truncated
// toward zero and held within ±kLogicalLimit.
constexpr int32_t toLogical(int64_t engineUnits, int32_t pageScale) {
  // |engineUnits| ≤ 2^63 / 2^31 keeps the product in 64 bits for any
  // pageScale; wider inputs saturate first.
  constexpr int64_t kWide = int64_t{1} << 31;
  if (engineUnits > kWide) engineUnits = kWide;
  if (engineUnits < -kWide) engineUnits = -kWide;
  const int64_t v = engineUnits * pageScale / 16;
  return static_cast<int32_t>(v > kLogicalLimit ? kLogicalLimit : v < -kLogicalLimit ? -kLogicalLimit : v);
}

// a × b / c rounded to the nearest integer (halves away from zero), as the
// system's MulDiv does; -1 when c is 0 or the result does not fit 32 bits.
int32_t mulDiv(int32_t a, int32_t b, int64_t c);

}  // namespace kumi::renderer::units
