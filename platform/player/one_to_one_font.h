#pragma once
// A TrueType font rebuilt so that every glyph is reached from one character
// only.
//
// Text extraction from a PDF (and a PDF writer building its ToUnicode map
// from the font's cmap) can only name one character per glyph. A font that
// draws two characters with one glyph (a wave dash and a full-width tilde,
// an ideograph and its radical) would give the other character back. The
// rebuilt font keeps the lowest character on the original glyph and gives
// each further character a copy of it, so the glyph drawn names the
// character drawn. Its cmap is the one asked for (a vertical face bakes its
// vertical forms in), its family the one given, so that the toolkit finds
// this font and no other under that name.
//
// Plain C++ over bytes: the source is a file of the machine, but it is read
// as untrusted, every offset checked against the bytes.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kumi::platform::player {

struct OneToOneFont {
  std::vector<uint8_t> bytes;       // a complete TrueType font
  std::map<char32_t, uint16_t> cmap;  // character to glyph in `bytes`, one-to-one
};

// `source` is a TrueType file or collection, `index` the face in it;
// `wanted` maps characters to glyphs of that face (glyph 0 and glyphs the
// face does not have are left out). Empty when the face has no TrueType
// outlines (a CFF font) or its tables do not hold together.
std::optional<OneToOneFont> makeOneToOneFont(std::span<const uint8_t> source, unsigned index,
                                             const std::map<char32_t, uint16_t>& wanted,
                                             std::string_view family,
                                             std::string_view postscriptName);

// The cmap of a font made above (format 12 subtable), for tests and checks.
std::map<char32_t, uint16_t> readCmap12(std::span<const uint8_t> font);

}  // namespace kumi::platform::player
