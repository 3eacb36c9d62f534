// Fonts rebuilt with one glyph per character: a small TrueType font made
// here, with a glyph that two characters share, read back table by table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/player/one_to_one_font.h"

namespace kumi::platform::player {
namespace {

using Bytes = std::vector<uint8_t>;

void be16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}
void be32(Bytes& b, uint32_t v) {
  be16(b, v >> 16);
  be16(b, v & 0xFFFF);
}
uint32_t get16(const Bytes& b, size_t at) { return (uint32_t(b.at(at)) << 8) | b.at(at + 1); }
uint32_t get32(const Bytes& b, size_t at) { return (get16(b, at) << 16) | get16(b, at + 2); }

// Three glyphs (an empty .notdef and two with distinct bytes), short loca,
// two long metrics and one short one; tables in the order given.
Bytes sourceFont(bool withGlyf = true, uint32_t version = 0x00010000) {
  std::map<std::string, Bytes> t;
  Bytes& head = t["head"];
  head.assign(54, 0);
  head[51] = 0;  // short loca
  Bytes& maxp = t["maxp"];
  be32(maxp, 0x00005000);
  be16(maxp, 3);
  Bytes& hhea = t["hhea"];
  hhea.assign(36, 0);
  hhea[35] = 2;  // two long metrics
  Bytes& hmtx = t["hmtx"];
  be16(hmtx, 500), be16(hmtx, 1), be16(hmtx, 1000), be16(hmtx, 2), be16(hmtx, 3);
  Bytes glyf = {0, 1, 0xAA, 0xBB, 0, 2, 0xCC, 0xDD, 0xEE, 0xFF, 0, 0};
  Bytes& loca = t["loca"];
  be16(loca, 0), be16(loca, 0), be16(loca, 2), be16(loca, 6);
  if (withGlyf) t["glyf"] = glyf;
  Bytes& name = t["name"];
  be16(name, 0), be16(name, 2), be16(name, 6 + 24);
  be16(name, 3), be16(name, 1), be16(name, 0x409), be16(name, 0), be16(name, 2), be16(name, 0);  // (c)
  be16(name, 3), be16(name, 1), be16(name, 0x409), be16(name, 1), be16(name, 2), be16(name, 2);  // family
  be16(name, 'C'), be16(name, 'F');
  t["post"].assign(32, 7);
  t["hdmx"].assign(8, 1);
  Bytes out;
  be32(out, version);
  be16(out, uint32_t(t.size())), be16(out, 0), be16(out, 0), be16(out, 0);
  size_t offset = 12 + 16 * t.size();
  for (auto& [tag, data] : t) {
    for (char c : tag) out.push_back(uint8_t(c));
    be32(out, 0), be32(out, uint32_t(offset)), be32(out, uint32_t(data.size()));
    offset += (data.size() + 3) & ~size_t(3);
  }
  for (auto& [tag, data] : t) {
    out.insert(out.end(), data.begin(), data.end());
    out.resize((out.size() + 3) & ~size_t(3));
  }
  return out;
}

// The tables of a font by tag.
std::map<std::string, Bytes> tablesOf(const Bytes& f) {
  std::map<std::string, Bytes> t;
  for (size_t i = 0; i < get16(f, 4); ++i) {
    const size_t r = 12 + 16 * i;
    const size_t at = get32(f, r + 8), n = get32(f, r + 12);
    t[std::string(f.begin() + r, f.begin() + r + 4)] = Bytes(f.begin() + at, f.begin() + at + n);
  }
  return t;
}

Bytes glyphBytes(std::map<std::string, Bytes>& t, uint32_t g) {
  const uint32_t from = get32(t["loca"], 4 * g), to = get32(t["loca"], 4 * g + 4);
  return Bytes(t["glyf"].begin() + from, t["glyf"].begin() + to);
}

TEST(OneToOneFont, EveryCharacterGetsAGlyphOfItsOwn) {
  // U+301C and U+FF5E share glyph 1, as the wave dash and the full-width
  // tilde do in IPAMincho; glyph 9 does not exist, glyph 0 draws nothing.
  const std::map<char32_t, uint16_t> wanted{
      {0x41, 2}, {0x301C, 1}, {0xFF5E, 1}, {0x2015, 1}, {0x42, 9}, {0x43, 0}};
  const auto font = makeOneToOneFont(sourceFont(), 0, wanted, "Test-KumiH", "Test-KumiH");
  ASSERT_TRUE(font);
  const std::map<char32_t, uint16_t> expected{{0x41, 2}, {0x2015, 1}, {0x301C, 3}, {0xFF5E, 4}};
  EXPECT_EQ(font->cmap, expected);
  EXPECT_EQ(readCmap12(font->bytes), expected);

  auto t = tablesOf(font->bytes);
  EXPECT_EQ(get16(t["maxp"], 4), 5u);
  EXPECT_EQ(get16(t["head"], 50), 1u);  // long loca
  for (uint32_t copy : {3u, 4u}) {
    EXPECT_EQ(glyphBytes(t, copy), glyphBytes(t, 1)) << copy;
    EXPECT_EQ(get32(t["hmtx"], 4 * copy), get32(t["hmtx"], 4)) << copy;  // advance and bearing
  }
  EXPECT_EQ(glyphBytes(t, 2), (Bytes{0, 2, 0xCC, 0xDD, 0xEE, 0xFF, 0, 0}));
  EXPECT_EQ(get16(t["hmtx"], 8), 1000u);  // the short metric takes the last advance
  EXPECT_EQ(get16(t["hmtx"], 10), 3u);
  EXPECT_EQ(get16(t["hhea"], 34), 5u);
  EXPECT_EQ(get32(t["post"], 0), 0x00030000u);
  EXPECT_FALSE(t.contains("hdmx"));
  // Our name for the family, the font's copyright kept.
  const Bytes& name = t["name"];
  std::map<uint32_t, std::u16string> names;
  for (size_t i = 0; i < get16(name, 2); ++i) {
    const size_t r = 6 + 12 * i, at = get16(name, 4) + get16(name, r + 10);
    std::u16string s;
    for (size_t k = 0; k < get16(name, r + 8); k += 2) s += char16_t(get16(name, at + k));
    names[get16(name, r + 6)] = s;
  }
  EXPECT_EQ(names[0], u"C");
  EXPECT_EQ(names[1], u"Test-KumiH");
  EXPECT_EQ(names[6], u"Test-KumiH");
  // The whole font sums to the magic number, as a checked font must.
  uint32_t sum = 0;
  for (size_t i = 0; i < font->bytes.size(); i += 4) sum += get32(font->bytes, i);
  EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(OneToOneFont, FontsItCannotRebuildGiveNothing) {
  const std::map<char32_t, uint16_t> wanted{{0x41, 1}};
  Bytes truncated = sourceFont();
  truncated.resize(truncated.size() / 2);
  for (const Bytes& f : {Bytes{}, sourceFont(false), sourceFont(true, 0x4F54544F /* OTTO */), truncated}) {
    EXPECT_FALSE(makeOneToOneFont(f, 0, wanted, "X", "X"));
  }
  EXPECT_FALSE(makeOneToOneFont(sourceFont(), 1, wanted, "X", "X"));  // no such face
}

}  // namespace
}  // namespace kumi::platform::player
