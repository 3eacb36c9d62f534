#include "renderer/units/units.h"

namespace kumi::renderer::units {

int32_t mulDiv(int32_t a, int32_t b, int64_t c) {
  if (c == 0) return -1;
  // Two 32-bit factors fit 64 bits; a divisor wider than the product only
  // rounds to 0 or ±1, so it is held where its magnitude is defined.
  constexpr int64_t kWide = int64_t{1} << 62;
  if (c > kWide) c = kWide;
  if (c < -kWide) c = -kWide;
  const int64_t product = int64_t{a} * b;
  const int64_t magnitudeIn = product < 0 ? -product : product;
  const int64_t divisor = c < 0 ? -c : c;
  // Round half away from zero, on the sign of the true quotient.
  const int64_t magnitude = (magnitudeIn + divisor / 2) / divisor;
  const int64_t q = (product < 0) != (c < 0) ? -magnitude : magnitude;
  if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min()) return -1;
  return static_cast<int32_t>(q);
}

}  // namespace kumi::renderer::units
