// The font programs a PDF embeds, from any bytes: reading and subsetting
// stay inside them, and a subset given back reads as the font it came from
// and subsets again to itself.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "platform/pdf/font_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kumi::platform::pdf;
  const std::span<const uint8_t> font(data, size);
  static constexpr std::array<uint16_t, 12> kGlyphs{1, 2, 3, 4, 5, 6, 7, 9, 12, 40, 700, 65535};
  const auto info = readTrueType(font);
  const std::vector<uint8_t> subset = subsetTrueType(font, kGlyphs);
  // A font that reads may still have composites that cannot be drawn; a
  // font that does not read never subsets.
  if (!info && !subset.empty()) std::abort();
  if (!subset.empty()) {
    const auto again = readTrueType(subset);
    if (!again || again->numGlyphs != info->numGlyphs || again->longAdvances != info->longAdvances ||
        again->unitsPerEm != info->unitsPerEm) {
      std::abort();
    }
    if (subsetTrueType(subset, kGlyphs) != subset) std::abort();
  }
  if (info) {
    const std::string widths = widthsArray(*info, kGlyphs);
    if (widths.empty() || widths.front() != '[' || widths.back() != ']') std::abort();
  }
  std::array<std::pair<uint16_t, char32_t>, 8> pairs{};
  for (size_t i = 0; i < pairs.size() && 6 * i + 6 <= size; ++i) {
    pairs[i] = {uint16_t(data[6 * i] << 8 | data[6 * i + 1]),
                char32_t(data[6 * i + 2]) << 24 | char32_t(data[6 * i + 3]) << 16 | char32_t(data[6 * i + 4]) << 8 |
                    data[6 * i + 5]};
  }
  if (toUnicodeCMap(pairs).find("endcmap") == std::string::npos) std::abort();
  return 0;
}
