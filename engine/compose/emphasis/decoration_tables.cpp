// The decoration of each emphasis kind, one table per direction, and the
// line weights and colours the KZ fields name. Data only: the writers in
// decorations.cpp read these rows.
#include <string_view>

#include "engine/compose/emphasis/emphasis.h"

namespace kumi::engine {
namespace {

struct DecorationRow {
  std::string_view kinds;
  Decoration decoration;
};

constexpr Decoration kMarks{DecorationKind::Marks, LineAnchor::GlyphStart, 0, {}};
constexpr Decoration kStyleOnly{DecorationKind::None, LineAnchor::GlyphStart, 0, {}};

// Horizontal: lines measured down from the glyph's top.
constexpr DecorationRow kHorizontal[] = {
    {"0CPH", kMarks},
    {"2ERA", {DecorationKind::Lines, LineAnchor::GlyphStart, 1, {{{20, 0}}}}},          // 5/8 em
    {"3FTM", {DecorationKind::Lines, LineAnchor::GlyphStart, 2, {{{18, 0}, {20, 0}}}}},  // 4.5/8, 5/8
    {"4GU", {DecorationKind::Lines, LineAnchor::GlyphStart, 1, {{{32, -4}}}}},          // 4 above the bottom
    {"567JZYWOSNKIV", kStyleOnly},
};
// Any kind not listed: the underline.
constexpr Decoration kHorizontalOther{DecorationKind::Lines, LineAnchor::GlyphStart, 1, {{{32, -4}}}};

// Vertical: lines measured right from the glyph's left edge, or in from the
// column's right edge.
constexpr DecorationRow kVertical[] = {
    {"01abhiH", kMarks},
    {"2cjA", {DecorationKind::Lines, LineAnchor::GlyphStart, 1, {{{16, 0}}}}},          // 4/8 em
    {"3dkM", {DecorationKind::Lines, LineAnchor::GlyphStart, 2, {{{15, 0}, {17, 0}}}}},  // 3.75/8, 4.25/8
    {"4el", {DecorationKind::Lines, LineAnchor::ColumnEdge, 1, {{{0, -2}}}}},           // side line
    {"567fgmnOSNWKIV", kStyleOnly},
};
constexpr Decoration kVerticalOther{DecorationKind::Lines, LineAnchor::ColumnEdge, 1, {{{0, -2}}}};

struct WeightRow {
  const char* mark;  // the kanji, UTF-8 for reading; matched by its JIS code
  Unit code;
  char lineType;
};

constexpr WeightRow kWeights[] = {
    {"太", 0x4240, 'A'}, {"中", 0x4366, 'N'}, {"細", 0x3A59, 'O'}, {"破", 0x474B, '2'},
    {"点", 0x4540, '3'}, {"一", 0x306C, '4'}, {"二", 0x4673, '5'},
};

template <size_t N>
Decoration lookUp(const DecorationRow (&rows)[N], const Decoration& other, char kind) {
  if (kind != '\0') {
    for (const DecorationRow& row : rows) {
      if (row.kinds.find(kind) != std::string_view::npos) return row.decoration;
    }
  }
  return other;
}

}  // namespace

Decoration decorationOf(char kind, bool vertical) {
  return vertical ? lookUp(kVertical, kVerticalOther, kind) : lookUp(kHorizontal, kHorizontalOther, kind);
}

std::optional<char> lineTypeOfMark(Unit mark) {
  for (const WeightRow& row : kWeights) {
    if (row.code == mark) return row.lineType;
  }
  return std::nullopt;
}

std::optional<EntryColour> colourOfNumber(int32_t n) {
  if (n < 1 || n > 16) return std::nullopt;
  EntryColour c;
  c.ruleColour = n <= 9 ? static_cast<char>('0' + n) : static_cast<char>('A' + (n - 10));
  c.digits = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return c;
}

}  // namespace kumi::engine
