// embedhost's picture set file, opened from wherever the user points.
#include <cstdint>
#include <span>

#include "embedhost/logic/picture_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (auto set = kumi::embedhost::decodePictureSet(bytes)) {
    // A set that reads writes back byte for byte.
    const auto again = kumi::embedhost::encodePictureSet(*set);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
  }
  return 0;
}
