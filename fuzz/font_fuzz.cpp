// Font files rebuilt with one glyph per character (the players do it to the
// fonts they draw with). Whatever the bytes, the rebuild reads inside them,
// and a font it gives back is one-to-one and reads back as it says.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <span>

#include "platform/player/one_to_one_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kumi::platform::player;
  // Characters sharing glyphs, one glyph past any small font's end.
  const std::map<char32_t, uint16_t> wanted{{0x20, 1}, {0xA0, 1},   {0x301C, 2},
                                            {0xFF5E, 2}, {0x5927, 3}, {0x2F24, 3}, {0x41, 700}};
  for (unsigned index : {0u, 1u}) {
    const auto font = makeOneToOneFont(std::span(data, size), index, wanted, "Fuzz-KumiH", "Fuzz-KumiH");
    if (!font) continue;
    std::set<uint16_t> glyphs;
    for (const auto& [c, g] : font->cmap) {
      if (!glyphs.insert(g).second || !wanted.contains(c)) std::abort();
    }
    if (readCmap12(font->bytes) != font->cmap) std::abort();
  }
  return 0;
}
