#pragma once
// The TrueType font programs a PDF embeds, and the text around them.
//
// A PDF draws our text through CIDFontType2 fonts with CIDToGIDMap
// /Identity, so a code in the content stream is a glyph id of the font. That
// needs the metrics of the font descriptor and the /W array, a subset that
// keeps every glyph at its own id, and a ToUnicode map naming the character
// of each glyph (the player's rebuilt fonts give each glyph one character).
//
// Plain C++ over bytes. The font is read as untrusted: every offset is
// checked against the bytes, and a font whose tables do not hold together
// gives nullopt or an empty result, never a read outside it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kumi::platform::pdf {

// What a font descriptor and the widths need, in font units.
struct TrueTypeInfo {
  uint16_t unitsPerEm = 0;
  int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // head's box of all glyphs
  int16_t ascent = 0;     // OS/2 typographic when present, else hhea
  int16_t descent = 0;    // negative below the baseline
  int16_t capHeight = 0;  // OS/2 (version 2 on), else the ascent
  double italicAngle = 0; // degrees, counter-clockwise from upright
  bool fixedPitch = false;
  uint16_t numGlyphs = 0;
  std::vector<uint16_t> longAdvances;  // hmtx's long metrics, at least one

  // The advance of a glyph; glyphs past the long metrics repeat the last
  // one, as TrueType has it. Glyph ids the font does not have give 0.
  uint16_t advance(uint16_t gid) const;
};

// A single TrueType font (not a collection, not CFF outlines); nullopt when
// its tables do not hold together.
std::optional<TrueTypeInfo> readTrueType(std::span<const uint8_t> font);

// A complete TrueType font with the same glyph ids in which only glyph 0,
// `glyphs` and the components of composites among them keep their outlines;
// every other glyph is empty. Keeps what an embedded font program needs
// (head, hhea, maxp, loca, glyf, hmtx and, when present, cvt, fpgm, prep,
// OS/2, post as version 3). Glyph ids the font does not have are ignored.
// Empty when the font does not hold together, including composites that
// nest in a cycle or too deep to draw.
std::vector<uint8_t> subsetTrueType(std::span<const uint8_t> font, std::span<const uint16_t> glyphs);

// The body of a ToUnicode CMap stream for two-byte codes equal to glyph
// ids. Pairs are taken sorted by glyph, the first pair of a glyph wins, and
// characters that are not Unicode scalar values are left out.
std::string toUnicodeCMap(std::span<const std::pair<uint16_t, char32_t>> glyphToChar);

// The /W array of a CIDFontType2 font in thousandths of an em, runs of
// consecutive glyph ids written as `first [w1 w2 ...]`. Repeated ids are
// written once; ids out of order start a new run.
std::string widthsArray(const TrueTypeInfo& info, std::span<const uint16_t> sortedGlyphs);

}  // namespace kumi::platform::pdf
