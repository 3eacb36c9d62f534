// The font programs a PDF embeds, checked against a small TrueType font the
// test writes itself (so the input is pinned), read back with FreeType the
// way a PDF viewer reads an embedded font.
#include "platform/pdf/font_program.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace kumi::platform::pdf {
namespace {

using Bytes = std::vector<uint8_t>;

// Big-endian; only the low 16 bits of `v` are kept, so negative values cast to uint32_t become
// two's-complement words.
void put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}
// Writes in place through at(), so an edit past a table's end throws and fails the test instead of
// growing the table.
void set16(Bytes& b, size_t at, uint32_t v) {
  b.at(at) = uint8_t(v >> 8);
  b.at(at + 1) = uint8_t(v);
}
void set32(Bytes& b, size_t at, uint32_t v) {
  set16(b, at, v >> 16);
  set16(b, at + 2, v & 0xFFFF);
}
uint16_t get16(const Bytes& b, size_t at) { return uint16_t((b.at(at) << 8) | b.at(at + 1)); }
uint32_t get32(const Bytes& b, size_t at) { return (uint32_t(get16(b, at)) << 16) | get16(b, at + 2); }

// Packs the first four characters big-endian; the tag must have at least four.
uint32_t tagOf(const std::string& t) {
  return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
         (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

// The TrueType table checksum: big-endian 32-bit words summed with wraparound, with bytes past the
// buffer read as zero. For 01 02 03 04 05 that is 0x01020304 + 0x05000000 = 0x06020304.
uint32_t checksum(const Bytes& b, size_t at, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint32_t w = 0;
    for (size_t k = 0; k < 4; ++k) w = (w << 8) | (at + i + k < b.size() ? b[at + i + k] : 0);
    sum += w;
  }
  return sum;
}

// --- A small TrueType writer for the fixtures ---------------------------

// A simple glyph: contours of on-curve points, coordinates written as words.
Bytes simpleGlyph(const std::vector<std::vector<std::pair<int, int>>>& contours, size_t instructions = 0) {
  // The starting bounds lie outside any coordinate the fixtures use, so the first point sets all
  // four.
  int xMin = 1 << 20, yMin = 1 << 20, xMax = -(1 << 20), yMax = -(1 << 20);
  std::vector<std::pair<int, int>> points;
  Bytes g;
  put16(g, uint32_t(contours.size()));
  for (const auto& c : contours) {
    for (auto [x, y] : c) {
      xMin = std::min(xMin, x), yMin = std::min(yMin, y);
      xMax = std::max(xMax, x), yMax = std::max(yMax, y);
      points.emplace_back(x, y);
    }
  }
  for (int v : {xMin, yMin, xMax, yMax}) put16(g, uint32_t(v));
  size_t end = 0;
  // Each entry is the index of a contour's last point, counted across contours: contours of 4 and
  // 3 points give 3 and 6.
  for (const auto& c : contours) put16(g, uint32_t((end += c.size()) - 1));
  put16(g, uint32_t(instructions));
  g.insert(g.end(), instructions, 0x4F);  // never run: the tests load unhinted where it is long
  // Every other point off the curve, so the flags carry something to compare.
  for (size_t i = 0; i < points.size(); ++i) g.push_back(i % 3 == 1 ? 0x00 : 0x01);
  int last = 0;
  // Deltas from the previous point; std::exchange returns the old `last`. The y pass restarts from
  // 0.
  for (auto [x, y] : points) put16(g, uint32_t(x - std::exchange(last, x)));
  last = 0;
  for (auto [x, y] : points) put16(g, uint32_t(y - std::exchange(last, y)));
  return g;
}

struct Component {
  uint16_t glyph;
  int dx, dy;
  // 0x2000 in F2Dot14 is a scale of 0.5.
  uint16_t scale = 0;  // F2Dot14; 0 for none
};

// The bounding box is fixed. An empty `parts` leaves only the 10-byte header, which the hostile
// cases use as a composite of nothing.
Bytes compositeGlyph(const std::vector<Component>& parts) {
  Bytes g;
  put16(g, 0xFFFF);  // numberOfContours -1
  for (int v : {0, -200, 1000, 900}) put16(g, uint32_t(v));
  for (size_t i = 0; i < parts.size(); ++i) {
    const Component& c = parts[i];
    uint16_t flags = 0x0001 | 0x0002;  // word arguments, x and y offsets
    if (c.scale != 0) flags |= 0x0008;
    // Every component but the last sets the more-components bit, so a reader knows where the list
    // ends.
    if (i + 1 < parts.size()) flags |= 0x0020;
    put16(g, flags);
    put16(g, c.glyph);
    put16(g, uint32_t(c.dx));
    put16(g, uint32_t(c.dy));
    if (c.scale != 0) put16(g, c.scale);
  }
  return g;
}

struct FixtureFont {
  std::vector<Bytes> glyphs;
  std::vector<uint16_t> advances;  // the long metrics; later glyphs repeat the last
  uint16_t unitsPerEm = 1000;
  bool longLoca = false;

  // The map sorts tags by byte value, and assemble writes tables and directory entries in that
  // order.
  std::map<std::string, Bytes> tables() const {
    std::map<std::string, Bytes> t;
    const size_t n = glyphs.size();
    Bytes& head = t["head"];
    put32(head, 0x00010000);
    put32(head, 0x00010000);  // fontRevision
    put32(head, 0);           // checkSumAdjustment
    put32(head, 0x5F0F3CF5);
    put16(head, 0x000B);  // flags
    put16(head, unitsPerEm);
    // Pads past the two 8-byte date fields. The bounds then sit at 36 to 43 and indexToLocFormat
    // at 50, where glyphLengths and the hostile edits read it.
    head.resize(36, 0);  // created, modified
    for (int v : {-50, -300, 1200, 950}) put16(head, uint32_t(v));
    put16(head, 0);   // macStyle
    put16(head, 8);   // lowestRecPPEM
    put16(head, 2);   // fontDirectionHint
    put16(head, longLoca ? 1 : 0);
    put16(head, 0);

    Bytes& hhea = t["hhea"];
    put32(hhea, 0x00010000);
    for (int v : {880, -120, 0, 1000, -50, -100, 1200, 1, 0, 0}) put16(hhea, uint32_t(v));
    // numberOfHMetrics sits at offset 34 and is the number of advances given. The fixture gives 5
    // for its 7 glyphs.
    hhea.resize(34, 0);
    put16(hhea, uint32_t(advances.size()));

    Bytes& maxp = t["maxp"];
    put32(maxp, 0x00010000);
    put16(maxp, uint32_t(n));
    for (int v : {64, 8, 128, 8, 2, 0, 8, 0, 8, 64, 64, 2}) put16(maxp, uint32_t(v));
    put16(maxp, 16);  // maxComponentDepth

    Bytes& hmtx = t["hmtx"];
    // The first numberOfHMetrics glyphs get an advance and a side bearing; the rest get only the
    // side bearing. The fixture's hmtx is therefore 5 × 4 + 2 × 2 = 24 bytes.
    for (size_t g = 0; g < n; ++g) {
      if (g < advances.size()) put16(hmtx, advances[g]);
      put16(hmtx, uint32_t(g * 3));  // left side bearing
    }

    Bytes& glyf = t["glyf"];
    Bytes& loca = t["loca"];
    // The loca has n + 1 offsets. The short form stores offset / 2, so each glyph is padded to an
    // even length. An empty glyph has equal neighbouring offsets.
    for (size_t g = 0; g <= n; ++g) {
      if (longLoca) {
        put32(loca, uint32_t(glyf.size()));
      } else {
        put16(loca, uint32_t(glyf.size() / 2));
      }
      if (g == n) break;
      glyf.insert(glyf.end(), glyphs[g].begin(), glyphs[g].end());
      glyf.resize((glyf.size() + 1) & ~size_t(1), 0);
    }

    Bytes& os2 = t["OS/2"];
    put16(os2, 2);  // version
    // Version 2 layout: sTypoAscender at 68, sTypoDescender at 70, sCapHeight at 88, and 96 bytes
    // in all.
    os2.resize(68, 0);
    put16(os2, 860);   // sTypoAscender
    put16(os2, uint32_t(-140));  // sTypoDescender
    os2.resize(88, 0);
    put16(os2, 700);  // sCapHeight
    os2.resize(96, 0);

    Bytes& post = t["post"];  // version 2, with glyph names to be dropped
    put32(post, 0x00020000);
    // Fixed 16.16: 0xFFF3 is -13, and 0x8000 adds one half.
    put32(post, 0xFFF38000);  // italicAngle -12.5
    put16(post, uint32_t(-75));
    put16(post, 50);
    put32(post, 1);  // isFixedPitch
    post.resize(32, 0);
    put16(post, uint32_t(n));
    for (size_t g = 0; g < n; ++g) put16(post, 0);

    t["cvt "] = {0x00, 0x64, 0x02, 0x58};
    t["fpgm"] = {0xB0, 0x01, 0x21};  // PUSHB 1, POP
    t["prep"] = {0xB0, 0x02, 0x21};
    // Only a few bytes each. The subset test expects neither cmap nor name among the tables kept.
    t["cmap"] = {0, 0, 0, 0};
    t["name"] = {0, 0, 0, 0, 0, 6};
    return t;
  }

  Bytes build() const { return assemble(tables()); }

  // The header has version 1.0, the table count and zeroed search fields. Offsets start after the
  // 12-byte header and 16 bytes per directory entry. Each table is padded to a multiple of 4, so
  // every offset stays aligned. Checksums cover the unpadded data, and head's checkSumAdjustment
  // stays 0.
  static Bytes assemble(const std::map<std::string, Bytes>& tables) {
    Bytes out;
    put32(out, 0x00010000);
    put16(out, uint32_t(tables.size()));
    put16(out, 0), put16(out, 0), put16(out, 0);  // search fields: nobody reads them
    size_t offset = 12 + 16 * tables.size();
    for (const auto& [t, data] : tables) {
      put32(out, tagOf(t));
      put32(out, checksum(data, 0, data.size()));
      put32(out, uint32_t(offset));
      put32(out, uint32_t(data.size()));
      offset += (data.size() + 3) & ~size_t(3);
    }
    for (const auto& [t, data] : tables) {
      out.insert(out.end(), data.begin(), data.end());
      out.resize((out.size() + 3) & ~size_t(3), 0);
    }
    return out;
  }
};

// Glyphs: 0 .notdef, 1 a triangle, 2 a square with a hole, 3 a composite
// of 1 and a scaled 2, 4 a bar, 5 empty (a space), 6 a composite of 3 and 4.
// Glyphs 5 and 6 repeat glyph 4's advance.
FixtureFont fixture() {
  FixtureFont f;
  f.glyphs = {
      simpleGlyph({{{50, 0}, {50, 800}, {450, 800}, {450, 0}}}),
      simpleGlyph({{{0, 0}, {250, 700}, {500, 0}}}),
      simpleGlyph({{{100, 100}, {100, 600}, {600, 600}, {600, 100}}, {{200, 200}, {500, 200}, {500, 500}}}),
      compositeGlyph({{1, 0, 0}, {2, 300, -50, 0x2000}}),
      simpleGlyph({{{0, 300}, {0, 400}, {900, 400}, {900, 300}}}),
      {},
      compositeGlyph({{3, 0, 0}, {4, 100, 200}}),
  };
  // Five long metrics for seven glyphs, so hhea's numberOfHMetrics is 5.
  f.advances = {500, 520, 700, 1000, 333};
  return f;
}

// --- FreeType, as a PDF viewer reads the embedded font -------------------

struct Outline {
  bool loaded = false;
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> contours;
  FT_Pos advance = 0;
};

// Both sides must be loaded, so a glyph that fails to load on either side fails the comparison.
bool operator==(const Outline& a, const Outline& b) {
  auto samePoints = std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(),
                               [](const FT_Vector& p, const FT_Vector& q) { return p.x == q.x && p.y == q.y; });
  return a.loaded && b.loaded && samePoints && a.tags == b.tags && a.contours == b.contours && a.advance == b.advance;
}

class FreeType {
 public:
  FreeType() { EXPECT_EQ(FT_Init_FreeType(&library_), 0); }
  ~FreeType() { FT_Done_FreeType(library_); }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;

  // The glyph's outline unscaled, or hinted at `pixels` when not 0; not
  // loaded when FreeType will not open the font or load the glyph.
  Outline outline(const Bytes& font, unsigned glyph, unsigned pixels = 0) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, font.data(), FT_Long(font.size()), 0, &face) != 0) return {};
    // Frees the face on every return. The face reads `font` in place, so it is done before `font`
    // can go away.
    std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> owned(face, &FT_Done_Face);
    // NO_SCALE gives raw font units. With `pixels`, the glyph is hinted by the font's own
    // instructions, since the autohinter is off, so the instructions, fpgm, prep and cvt are put
    // to work.
    FT_Int32 flags = FT_LOAD_NO_SCALE;
    if (pixels != 0) {
      if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) return {};
      flags = FT_LOAD_DEFAULT | FT_LOAD_NO_AUTOHINT;
    }
    if (FT_Load_Glyph(face, glyph, flags) != 0) return {};
    const FT_Outline& o = face->glyph->outline;
    Outline out;
    out.loaded = true;
    out.points.assign(o.points, o.points + o.n_points);
    out.tags.assign(o.tags, o.tags + o.n_points);
    out.contours.assign(o.contours, o.contours + o.n_contours);
    // In font units when unscaled; in 26.6 pixels when hinted.
    out.advance = face->glyph->advance.x;
    return out;
  }

  long glyphCount(const Bytes& font) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, font.data(), FT_Long(font.size()), 0, &face) != 0) return -1;
    const long n = face->num_glyphs;
    FT_Done_Face(face);
    return n;
  }

  FT_Library library_ = nullptr;
};

// The tags of a font's table directory, in order.
std::vector<std::string> tableTags(const Bytes& font) {
  std::vector<std::string> tags;
  // The table count is at offset 4; each 16-byte directory entry starts with its four-byte tag.
  for (size_t i = 0; i < get16(font, 4); ++i) tags.emplace_back(font.begin() + 12 + 16 * i, font.begin() + 16 + 16 * i);
  return tags;
}

Bytes table(const Bytes& font, const std::string& tag) {
  for (size_t i = 0; i < get16(font, 4); ++i) {
    const size_t r = 12 + 16 * i;
    if (get32(font, r) == tagOf(tag)) {
      // Copies `length` bytes from the directory's offset. A missing tag gives an empty vector.
      return Bytes(font.begin() + get32(font, r + 8), font.begin() + get32(font, r + 8) + get32(font, r + 12));
    }
  }
  return {};
}

// The length of each glyph in a font's loca.
std::vector<uint32_t> glyphLengths(const Bytes& font) {
  const Bytes head = table(font, "head"), loca = table(font, "loca");
  // indexToLocFormat is at head offset 50. Short entries are half the byte offset, so they are
  // doubled.
  const bool isLong = get16(head, 50) == 1;
  const size_t n = loca.size() / (isLong ? 4 : 2) - 1;
  std::vector<uint32_t> lengths;
  auto at = [&](size_t g) { return isLong ? get32(loca, 4 * g) : uint32_t(get16(loca, 2 * g)) * 2; };
  for (size_t g = 0; g < n; ++g) lengths.push_back(at(g + 1) - at(g));
  return lengths;
}

// --- Reading the metrics ---------------------------------------------------

TEST(ReadTrueType, GivesWhatTheDescriptorAndWidthsNeed) {
  const auto info = readTrueType(fixture().build());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->unitsPerEm, 1000);
  EXPECT_EQ(std::vector<int>({info->xMin, info->yMin, info->xMax, info->yMax}),
            std::vector<int>({-50, -300, 1200, 950}));
  // The ascent and descent come from OS/2's typo fields when that table is present.
  EXPECT_EQ(info->ascent, 860);  // OS/2's, not hhea's 880
  EXPECT_EQ(info->descent, -140);
  EXPECT_EQ(info->capHeight, 700);
  EXPECT_DOUBLE_EQ(info->italicAngle, -12.5);
  EXPECT_TRUE(info->fixedPitch);
  EXPECT_EQ(info->numGlyphs, 7);
  std::vector<int> advances;
  // Glyphs 5 and 6 repeat the last long advance, 333. Glyph 7 and 65535 are past the font's 7
  // glyphs and give 0.
  for (uint16_t g : {0, 1, 2, 3, 4, 5, 6, 7, 65535}) advances.push_back(info->advance(g));
  EXPECT_EQ(advances, std::vector<int>({500, 520, 700, 1000, 333, 333, 333, 0, 0}));
}

TEST(ReadTrueType, FallsBackToHheaWithoutOs2AndToAscentWithoutCapHeight) {
  auto tables = fixture().tables();
  tables.erase("OS/2");
  auto info = readTrueType(FixtureFont::assemble(tables));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(std::vector<int>({info->ascent, info->descent, info->capHeight}), std::vector<int>({880, -120, 880}));

  tables = fixture().tables();
  // Only the version changes, and that alone makes the capHeight fall back to the ascent.
  set16(tables["OS/2"], 0, 1);  // a version 1 table has no sCapHeight
  info = readTrueType(FixtureFont::assemble(tables));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(std::vector<int>({info->ascent, info->descent, info->capHeight}), std::vector<int>({860, -140, 860}));

  // OS/2 is still version 1 here. Without post, the italic angle is 0 and the pitch is not fixed.
  tables.erase("post");
  info = readTrueType(FixtureFont::assemble(tables));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->italicAngle, 0.0);
  EXPECT_FALSE(info->fixedPitch);
}

// --- Subsetting -------------------------------------------------------------

TEST(SubsetTrueType, KeepsTheAskedGlyphsAndTheirComponentsAtTheirIds) {
  const FixtureFont f = fixture();
  const Bytes original = f.build();
  // The subset must still be made, so a duplicate or out-of-range glyph id is ignored rather than
  // refused.
  const std::vector<uint16_t> asked{6, 4, 6, 900};  // repeated, and one the font does not have
  const Bytes subset = subsetTrueType(original, asked);
  ASSERT_FALSE(subset.empty());

  // 6 is built of 3 and 4, 3 of 1 and 2: all kept; only 5 (already empty) is not.
  FreeType ft;
  // All 7 glyphs are still there, so every id keeps its position and the page's glyph codes need
  // no remapping.
  EXPECT_EQ(ft.glyphCount(subset), 7);
  for (unsigned g = 0; g < 7; ++g) {
    SCOPED_TRACE(g);
    EXPECT_TRUE(ft.outline(original, g) == ft.outline(subset, g));
    // Comparing the outlines hinted at 37 pixels shows that the hinting tables and instructions
    // came through intact.
    EXPECT_TRUE(ft.outline(original, g, 37) == ft.outline(subset, g, 37));
  }
  EXPECT_EQ(ft.outline(subset, 6).contours.size(), 4u);  // (1 + 2) + 1: the components were drawn

  std::vector<uint32_t> lengths = glyphLengths(subset), originalLengths = glyphLengths(original);
  EXPECT_EQ(lengths[5], 0u);
  // Kept glyphs are padded to 4 bytes. The 29-byte triangle takes 30 bytes in the original's short
  // loca and 32 in the subset.
  for (size_t g : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(lengths[g], (originalLengths[g] + 3) & ~3u) << g;
}

TEST(SubsetTrueType, EmptiesTheGlyphsNotAsked) {
  const Bytes original = fixture().build();
  const std::vector<uint16_t> asked{1};
  const Bytes subset = subsetTrueType(original, asked);
  ASSERT_FALSE(subset.empty());
  FreeType ft;
  for (unsigned g : {2u, 3u, 4u, 6u}) {
    SCOPED_TRACE(g);
    const Outline o = ft.outline(subset, g);
    // Emptied glyphs still load, with no points, and their advance stays.
    EXPECT_TRUE(o.loaded && o.points.empty());
    EXPECT_EQ(o.advance, ft.outline(original, g).advance);  // widths stay
  }
  for (unsigned g : {0u, 1u}) EXPECT_TRUE(ft.outline(subset, g) == ft.outline(original, g));
  const std::vector<uint32_t> lengths = glyphLengths(original);
  // Only .notdef and the glyph asked for keep their bytes.
  EXPECT_EQ(glyphLengths(subset),
            std::vector<uint32_t>({(lengths[0] + 3) & ~3u, (lengths[1] + 3) & ~3u, 0, 0, 0, 0, 0}));
}

TEST(SubsetTrueType, WritesTheTablesAPdfNeedsSortedAndChecksummed) {
  const Bytes original = fixture().build();
  const std::vector<uint16_t> asked{3};
  const Bytes subset = subsetTrueType(original, asked);
  ASSERT_FALSE(subset.empty());
  // cmap and name are dropped. Byte order puts "OS/2" first, because capital letters sort before
  // lower-case ones.
  EXPECT_EQ(tableTags(subset), std::vector<std::string>({"OS/2", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx",
                                                         "loca", "maxp", "post", "prep"}));
  EXPECT_EQ(get32(subset, 0), 0x00010000u);
  // 11 tables: searchRange = 16 × 8 = 128, entrySelector = log2 8 = 3, rangeShift = 11 × 16 − 128
  // = 48.
  EXPECT_EQ(get16(subset, 6), 128);  // searchRange for 11 tables
  EXPECT_EQ(get16(subset, 8), 3);
  EXPECT_EQ(get16(subset, 10), 48);
  EXPECT_EQ(subset.size() % 4, 0u);
  for (size_t i = 0; i < tableTags(subset).size(); ++i) {
    const size_t r = 12 + 16 * i;
    const uint32_t offset = get32(subset, r + 8), length = get32(subset, r + 12);
    EXPECT_EQ(offset % 4, 0u);
    Bytes data(subset.begin() + offset, subset.begin() + offset + length);
    // The directory checksum of head is computed with checkSumAdjustment, at offset 8, taken as
    // zero.
    if (tableTags(subset)[i] == "head") set32(data, 8, 0);
    EXPECT_EQ(get32(subset, r + 4), checksum(data, 0, data.size())) << tableTags(subset)[i];
  }
  // The whole-file sum must come to the value that head's checkSumAdjustment is set to reach under
  // the TrueType standard.
  EXPECT_EQ(checksum(subset, 0, subset.size()), 0xB1B0AFBAu);

  // hmtx comes through unchanged, so every width stays, even for emptied glyphs.
  for (const char* same : {"OS/2", "cvt ", "fpgm", "prep", "hhea", "maxp", "hmtx"}) {
    EXPECT_EQ(table(subset, same), table(original, same)) << same;
  }
  const Bytes post = table(subset, "post"), oldPost = table(original, "post");
  ASSERT_EQ(post.size(), 32u);
  // post becomes version 3.0: the 32-byte header with no glyph names. Bytes 4 to 15 (italic angle,
  // underline position and thickness, isFixedPitch) are kept.
  EXPECT_EQ(get32(post, 0), 0x00030000u);
  EXPECT_TRUE(std::equal(post.begin() + 4, post.begin() + 16, oldPost.begin() + 4));
  // The metrics a PDF takes from the font read the same from the subset.
  const auto info = readTrueType(subset), oldInfo = readTrueType(original);
  ASSERT_TRUE(info && oldInfo);
  EXPECT_EQ(std::tie(info->unitsPerEm, info->xMin, info->yMin, info->xMax, info->yMax, info->ascent, info->descent,
                     info->capHeight, info->italicAngle, info->fixedPitch, info->numGlyphs, info->longAdvances),
            std::tie(oldInfo->unitsPerEm, oldInfo->xMin, oldInfo->yMin, oldInfo->xMax, oldInfo->yMax,
                     oldInfo->ascent, oldInfo->descent, oldInfo->capHeight, oldInfo->italicAngle,
                     oldInfo->fixedPitch, oldInfo->numGlyphs, oldInfo->longAdvances));
}

TEST(SubsetTrueType, ChoosesTheLocaFormatForWhatItKeeps) {
  // Three glyphs of 45,000 bytes: two fit short offsets, three do not.
  FixtureFont f = fixture();
  f.longLoca = true;
  // The instruction bytes make each glyph about 45,000 bytes long. Varying `k` makes the three
  // glyphs differ.
  for (int k = 0; k < 3; ++k) f.glyphs.push_back(simpleGlyph({{{0, 0}, {k * 10, 500}, {300, 0}}}, 45000));
  // The new glyphs get long metrics with advance 600.
  f.advances.resize(f.glyphs.size(), 600);
  const Bytes original = f.build();
  FreeType ft;
  struct Case {
    std::vector<uint16_t> asked;
    uint16_t format;
  };
  // Short loca entries reach at most 2 × 65535 bytes. Glyphs 1 and 7 stay under that and take
  // format 0; glyphs 7, 8 and 9 need about 135,000 and take format 1.
  for (const Case& c : {Case{{1, 7}, 0}, Case{{7, 8, 9}, 1}}) {
    const Bytes subset = subsetTrueType(original, c.asked);
    ASSERT_FALSE(subset.empty());
    EXPECT_EQ(get16(table(subset, "head"), 50), c.format);
    for (unsigned g : c.asked) EXPECT_TRUE(ft.outline(subset, g) == ft.outline(original, g)) << g;
    EXPECT_TRUE(ft.outline(subset, 4).loaded && ft.outline(subset, 4).points.empty());
  }
}

// --- Hostile fonts -------------------------------------------------------------

TEST(HostileFont, TablesThatDoNotHoldTogetherGiveNothing) {
  const FixtureFont good = fixture();
  const Bytes whole = good.build();
  struct Case {
    const char* what;
    Bytes font;
  };
  std::vector<Case> cases;
  // Cuts at nothing, inside the header, one byte short of it, after five directory entries, in the
  // middle, and just before the end.
  for (size_t cut : {size_t(0), size_t(4), size_t(11), size_t(12 + 16 * 5), whole.size() / 2, whole.size() - 4}) {
    cases.push_back({"truncated", Bytes(whole.begin(), whole.begin() + cut)});
  }
  auto edited = [&](const char* what, auto edit) {
    auto tables = good.tables();
    edit(tables);
    cases.push_back({what, FixtureFont::assemble(tables)});
  };
  // The last loca entry points 4 bytes past the end of glyf.
  edited("loca past glyf", [](auto& t) { set16(t["loca"], 2 * 7, uint32_t(t["glyf"].size() / 2 + 2)); });
  // Glyph 2 now starts after glyph 3 does, so its length comes out negative.
  edited("loca falling", [](auto& t) { set16(t["loca"], 2 * 2, get16(t["loca"], 2 * 3) + 1); });
  // Seven entries, where eight are needed for seven glyphs.
  edited("loca too short", [](auto& t) { t["loca"].resize(2 * 7); });
  // numGlyphs is far beyond what loca covers.
  edited("huge numGlyphs", [](auto& t) { set16(t["maxp"], 4, 65535); });
  edited("no glyphs", [](auto& t) { set16(t["maxp"], 4, 0); });
  // unitsPerEm is at head offset 18.
  edited("no unitsPerEm", [](auto& t) { set16(t["head"], 18, 0); });
  edited("unknown loca format", [](auto& t) { set16(t["head"], 50, 2); });
  edited("no long metrics", [](auto& t) { set16(t["hhea"], 34, 0); });
  // 16 bytes hold only four long metrics, one fewer than hhea declares.
  edited("hmtx too short", [](auto& t) { t["hmtx"].resize(4 * 4); });
  // The table ends just before indexToLocFormat.
  edited("short head", [](auto& t) { t["head"].resize(50); });
  edited("no glyf", [](auto& t) { t.erase("glyf"); });
  edited("no hhea", [](auto& t) { t.erase("hhea"); });
  Bytes cff = whole;
  set32(cff, 0, tagOf("OTTO"));
  cases.push_back({"CFF outlines", cff});
  Bytes collection = whole;
  set32(collection, 0, tagOf("ttcf"));
  cases.push_back({"collection", collection});
  Bytes pastEnd = whole;
  // The first directory entry's offset is moved so that its table runs past the end of the file.
  set32(pastEnd, 12 + 8, uint32_t(whole.size() - 2));  // the first table's offset
  cases.push_back({"table past the end", pastEnd});
  Bytes manyTables = whole;
  // The directory alone would now need 12 + 16 × 65535 bytes.
  set16(manyTables, 4, 0xFFFF);
  cases.push_back({"more tables than bytes", manyTables});

  const std::vector<uint16_t> asked{1, 3, 6};
  for (const Case& c : cases) {
    EXPECT_FALSE(readTrueType(c.font).has_value()) << c.what;
    EXPECT_TRUE(subsetTrueType(c.font, asked).empty()) << c.what;
  }
  // The unedited font must succeed, so each failure above comes from its own edit.
  ASSERT_TRUE(readTrueType(whole).has_value());  // the cases fail for what was broken
  ASSERT_FALSE(subsetTrueType(whole, asked).empty());
}

TEST(HostileFont, CompositesThatCannotBeDrawnGiveNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, Bytes>> glyphs;  // replaced glyphs
    std::vector<uint16_t> asked;
  };
  Bytes truncated = compositeGlyph({{1, 0, 0}, {2, 10, 10}});
  truncated.resize(truncated.size() - 3);
  Bytes promising = compositeGlyph({{1, 0, 0}});
  // Offset 10 holds the first component's flags, right after the composite's 10-byte header.
  set16(promising, 10, get16(promising, 10) | 0x0020);  // more components, and none follow
  Bytes headerOnly = compositeGlyph({});
  // In "a cycle of two", glyph 3 is rebuilt from glyph 6, and 6 is still built from 3. The .notdef
  // case asks for nothing and still fails, because glyph 0 is always read.
  const std::vector<Case> cases{
      {"a composite of itself", {{3, compositeGlyph({{1, 0, 0}, {3, 10, 10}})}}, {3}},
      {"a cycle of two", {{3, compositeGlyph({{6, 0, 0}})}}, {6}},
      {"a component the font lacks", {{3, compositeGlyph({{1, 0, 0}, {7, 0, 0}})}}, {3}},
      {"a component cut short", {{3, truncated}}, {6}},
      {"more components promised than written", {{3, promising}}, {3}},
      {"a composite of nothing", {{3, headerOnly}}, {3}},
      {"a glyph shorter than its header", {{2, Bytes{0, 1, 0, 0}}}, {2}},
      {"notdef in a cycle", {{0, compositeGlyph({{0, 0, 0}})}}, {}},
  };
  for (const Case& c : cases) {
    FixtureFont f = fixture();
    for (const auto& [g, data] : c.glyphs) f.glyphs[g] = data;
    const Bytes font = f.build();
    EXPECT_TRUE(subsetTrueType(font, c.asked).empty()) << c.what;
    // Only the glyphs the subset reaches are read: the rest still subset.
    if (c.asked == std::vector<uint16_t>{3} || c.asked == std::vector<uint16_t>{6}) {
      const std::vector<uint16_t> other{4};
      EXPECT_FALSE(subsetTrueType(font, other).empty()) << c.what;
    }
  }
}

TEST(HostileFont, CompositesNestedDeeperThanAnyFontNeedsGiveNothing) {
  // Glyph k is built of glyph k+1; the last is a triangle.
  auto chain = [](size_t depth) {
    FixtureFont f = fixture();
    const size_t first = f.glyphs.size();
    // Each link is offset by (1, 1), so every level moves the outline.
    for (size_t k = 0; k < depth; ++k) f.glyphs.push_back(compositeGlyph({{uint16_t(first + k + 1), 1, 1}}));
    f.glyphs.push_back(simpleGlyph({{{0, 0}, {250, 700}, {500, 0}}}));
    return std::pair{f.build(), uint16_t(first)};
  };
  const auto [shallow, shallowTop] = chain(8);
  const std::vector<uint16_t> shallowAsked{shallowTop};
  const Bytes subset = subsetTrueType(shallow, shallowAsked);
  ASSERT_FALSE(subset.empty());
  FreeType ft;
  EXPECT_TRUE(ft.outline(subset, shallowTop) == ft.outline(shallow, shallowTop));

  // Eight levels come through intact, while 200 levels of nesting are refused.
  const auto [deep, deepTop] = chain(200);
  const std::vector<uint16_t> deepAsked{deepTop};
  EXPECT_TRUE(subsetTrueType(deep, deepAsked).empty());
}

// --- The system's own font, when the machine has it ------------------------------

TEST(SubsetTrueType, IpaGothicKeepsItsOutlines) {
  const std::filesystem::path path = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  std::ifstream in(path, std::ios::binary);
  // The test needs a system font file and is skipped when it is not installed.
  if (!in) GTEST_SKIP() << path << " is not installed";
  const Bytes original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FreeType ft;
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(ft.library_, original.data(), FT_Long(original.size()), 0, &face), 0);
  std::vector<uint16_t> asked;
  // The font's own cmap maps the characters to glyph ids, which are sorted before subsetting.
  for (char32_t c : std::u32string_view(U"永あア漢字Ａｇ〜％、。")) asked.push_back(uint16_t(FT_Get_Char_Index(face, c)));
  const uint16_t notAsked = uint16_t(FT_Get_Char_Index(face, U'鬱'));
  FT_Done_Face(face);
  std::sort(asked.begin(), asked.end());

  const Bytes subset = subsetTrueType(original, asked);
  ASSERT_FALSE(subset.empty());
  // The subset must be under a twentieth of the original's size.
  EXPECT_LT(subset.size(), original.size() / 20);
  for (uint16_t g : asked) {
    SCOPED_TRACE(g);
    EXPECT_TRUE(ft.outline(subset, g) == ft.outline(original, g));
    EXPECT_TRUE(ft.outline(subset, g, 24) == ft.outline(original, g, 24));
  }
  // The glyph for a character that was not asked for loads empty in the subset but has points in
  // the original.
  EXPECT_TRUE(ft.outline(subset, notAsked).loaded && ft.outline(subset, notAsked).points.empty());
  EXPECT_FALSE(ft.outline(original, notAsked).points.empty());
}

// --- ToUnicode and widths ------------------------------------------------------

TEST(ToUnicodeCMap, NamesEachGlyphsCharacterOnce) {
  // U+2000B becomes the surrogate pair D840 DC0B: 0x1000B >> 10 = 0x40, and 0x1000B & 0x3FF = 0xB.
  // The lone surrogate and 0x110000 are left out. Entries come out sorted by glyph id.
  const std::vector<std::pair<uint16_t, char32_t>> pairs{
      {0x0102, U'あ'}, {0x0003, U'A'}, {0x0102, U'い'},  // the first of a glyph wins
      {0x0010, 0x2000B},                                  // beyond the BMP
      {0x0011, 0xD800}, {0x0012, 0x110000},              // not characters
  };
  EXPECT_EQ(toUnicodeCMap(pairs),
            "/CIDInit /ProcSet findresource begin\n"
            "12 dict begin\n"
            "begincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n"
            "/CMapType 2 def\n"
            "1 begincodespacerange\n"
            "<0000> <FFFF>\n"
            "endcodespacerange\n"
            "3 beginbfchar\n"
            "<0003> <0041>\n"
            "<0010> <D840DC0B>\n"
            "<0102> <3042>\n"
            "endbfchar\n"
            "endcmap\n"
            "CMapName currentdict /CMap defineresource pop\n"
            "end\n"
            "end\n");
}

TEST(ToUnicodeCMap, WritesAtMostAHundredEntriesABlock) {
  std::vector<std::pair<uint16_t, char32_t>> pairs;
  // The pairs are handed in in descending order, and the later check expects them ascending.
  for (uint16_t g = 250; g > 0; --g) pairs.emplace_back(g, char32_t(0x4E00 + g));
  const std::string cmap = toUnicodeCMap(pairs);
  std::vector<std::string> counts;
  for (size_t at = cmap.find("beginbfchar"); at != std::string::npos; at = cmap.find("beginbfchar", at + 1)) {
    const size_t line = cmap.rfind('\n', at) + 1;
    // The count is the text before " beginbfchar" on its line.
    counts.push_back(cmap.substr(line, at - line - 1));
  }
  EXPECT_EQ(counts, std::vector<std::string>({"100", "100", "50"}));
  // 9 lines come before the blocks, each of the 3 blocks adds a begin and an end line, there is
  // one line per pair, and 4 lines close the CMap.
  EXPECT_EQ(std::count(cmap.begin(), cmap.end(), '\n'), 9 + 3 * 2 + 250 + 4);
  EXPECT_LT(cmap.find("<0001> <4E01>"), cmap.find("<00FA> <4EFA>"));
}

// Widths are in thousandths of an em at 2048 units: 1024 gives 500, 1027 gives 501 and 3 gives 1.
// Glyphs 5 and 6 repeat 2048, which gives 1000; glyph 9 is past the font and gives 0. Runs follow
// the order given, and the repeated 1 is dropped. The 2 that follows 9 starts a new run.
TEST(WidthsArray, RunsOfConsecutiveGlyphsInThousandths) {
  FixtureFont f = fixture();
  f.unitsPerEm = 2048;
  f.advances = {1024, 1025, 1027, 3, 2048};
  const auto info = readTrueType(f.build());
  ASSERT_TRUE(info);
  const std::vector<uint16_t> glyphs{0, 1, 1, 2, 3, 5, 6, 9, 2};
  EXPECT_EQ(widthsArray(*info, glyphs), "[0 [500 500 501 1] 5 [1000 1000] 9 [0] 2 [501]]");
  EXPECT_EQ(widthsArray(*info, {}), "[]");
}

}  // namespace
}  // namespace kumi::platform::pdf
