#pragma once
// Emphasis (KZ): stretches of text between an entry's start and end
// characters get a glyph style, which the renderer applies, and a decoration
// the composer writes itself: marks beside every character, or one or two
// lines under, through or beside them, drawn by the rule writer.
//
// Ranges are marked with line breaking: a cell holding the start character
// of an entry (the first such entry in table order) opens a range, which
// holds the cells after it up to the one before the next cell holding the
// end character of any entry (the first such entry). The start and end
// cells stay outside. A range with no end character runs to the text's end
// and is decorated by the entry that opened it; any other range by the
// entry that closed it. Its cells take the opening entry's kind as their
// style and the range markers F0 01, the last one F0 02.
//
// During placement the cell writer calls the two hooks below around each
// character record, in both directions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/compose/char_cell.h"
#include "engine/compose/emphasis/emphasis_ranges.h"
#include "engine/compose/placement.h"
#include "engine/tables/style_tables.h"

namespace kumi::engine {

class Engine;

// The range markers of the cells of a range, and of its last cell.
constexpr std::array<char, 2> kInRange{static_cast<char>(0xF0), 0x01};
constexpr std::array<char, 2> kRangeEnd{static_cast<char>(0xF0), 0x02};

// Marks the ranges on `cells` (style and range markers) and returns them in
// text order. Ranges with no cell are not kept.
EmphasisRanges markRanges(std::span<CharCell> cells, const StyleTables& tables);

// The same on the first `cellCount` cells of the engine, kept in the engine
// for placement.
void markEmphasisRanges(Engine& engine, size_t cellCount);

// Records that go before a glyph's character record (the K2 that colours a
// bordered character), and those that follow it (marks, lines). A cell that
// takes room but writes no glyph of its own (a spacing code, a DB character)
// gets its lines too, so a line runs on under it.
void writeEmphasisBefore(Engine& engine, const PlacedGlyph& glyph);
void writeEmphasisAfter(Engine& engine, const PlacedGlyph& glyph);

// ---- The tables of decorations, by kind, in each direction. ----

enum class DecorationKind { None, Marks, Lines };

// Where a line goes across the glyph.
enum class LineAnchor {
  GlyphStart,  // from the glyph's top (horizontal) or left edge (vertical)
  ColumnEdge,  // from the column's right edge, at the cell's own Y (vertical side line)
};

struct LineOffset {
  int32_t em32 = 0;   // 32nds of the em
  int32_t units = 0;  // plus engine units
};

struct Decoration {
  DecorationKind kind = DecorationKind::None;
  LineAnchor anchor = LineAnchor::GlyphStart;
  size_t lineCount = 0;
  std::array<LineOffset, 2> lines{};
};

// The decoration of a range of `kind` in horizontal or vertical setting.
Decoration decorationOf(char kind, bool vertical);

// Line weight named by a mark kanji: the line type of K1 byte 21, or none
// when the mark names no weight.
std::optional<char> lineTypeOfMark(Unit mark);

// The colour field of an entry: its colour character for rules ('1' to '9',
// 'A' to 'G') and its colour digits for character records ("01" to "16"),
// or nothing when the field holds no colour number 1 to 16.
struct EntryColour {
  char ruleColour = '1';
  std::array<char, 2> digits{};
};
std::optional<EntryColour> colourOfNumber(int32_t n);

// The fields of a KZ entry.
struct EmphasisEntry {
  Unit start = 0;
  Unit end = 0;
  int32_t percentage = 0;
  char kind = '\0';
  Unit mark = 0;
  std::optional<EntryColour> colour;
};
EmphasisEntry emphasisEntryOf(Entry entry);

}  // namespace kumi::engine
