// The records emphasis writes around a placed glyph: the K2 of a bordered
// character, the marks, and the lines drawn by the rule writer.
#include <algorithm>

#include "engine/compose/emphasis/emphasis.h"
#include "engine/compose/placement/character_fill.h"
#include "engine/compose/saturate.h"
#include "engine/core/engine.h"
#include "engine/core/size_code.h"
#include "engine/shapes/shapes.h"

namespace kumi::engine {
namespace {

constexpr Unit kCommaMark = 0x2122;  // "、"
// The line type of a line whose mark names no weight: the thin rule.
constexpr char kDefaultLineType = 'O';

// A field that was left blank holds NULs or blanks from its first byte on.
bool namesACharacter(Unit code) {
  const auto first = static_cast<uint8_t>(code >> 8);
  return first != 0 && first != ' ';
}

bool isSpacingCode(Unit code) { return code == code::kHalfEmSpace || code == code::kEmptyCell; }

const EmphasisRange* rangeOf(const EmphasisRanges& ranges, size_t cell) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), cell,
                             [](size_t c, const EmphasisRange& r) { return c < r.first; });
  if (it == ranges.begin()) return nullptr;
  --it;
  return cell <= it->last ? &*it : nullptr;
}

// True when no later cell of the same range takes room on the same line:
// the line ends at this glyph rather than running on to the next one.
bool lineEndsAt(const CellArray& cells, const EmphasisRange& range, size_t cell) {
  for (size_t next = cell + 1; next <= range.last; ++next) {
    if (cells[next].line != cells[cell].line) return true;
    if (cells[next].advance != 0) return false;
  }
  return true;
}

int32_t emShare(int32_t em, const LineOffset& offset) {
  return wrapAdd(int64_t{em} * offset.em32 / 32, offset.units);
}

void writeMark(Engine& engine, const PlacedGlyph& glyph, const CharCell& cell, const EmphasisEntry& entry) {
  if (cell.code == code::kIdeographicSpace || isSpacingCode(cell.code) || !glyph.written) return;
  if (!namesACharacter(entry.mark)) return;  // an empty mark field: nothing to set
  CharCell mark = cell;
  mark.code = entry.mark;
  mark.fontLetter = 'A';
  mark.cls = 'K';  // the mark is always its two-byte glyph
  int64_t y = glyph.y;
  int64_t x = glyph.x;
  char direction = glyph.direction;
  if (glyph.vertical) {
    x += int64_t{glyph.lineSize} * entry.percentage / 100;
    direction = 'Y';
  } else {
    y -= int64_t{unitsOfSizeCode(cell.glyphSize)} * entry.percentage / 100;
    if (cell.cls == 'A') x -= cell.advance / 2;
    mark.style = 'X';
    // An entry without a valid colour leaves the mark in the character's own.
    if (entry.colour) mark.colour = entry.colour->digits;
  }
  if (entry.mark == kCommaMark) {
    x += cell.advance / 4;
    y -= glyph.lineSize / 3;
  }
  CharacterPlacement at;
  at.page = engine.record().pageName;
  at.y = wrapAdd(y, 0);
  at.x = wrapAdd(x, 0);
  at.sizeUnits = glyph.glyphAcross;
  at.direction = direction;
  for (const pagefile::RecordBytes& r : fillCharacterRecords(mark, at)) engine.write(r);
}

void writeLines(Engine& engine, const PlacedGlyph& glyph, const CharCell& cell, const EmphasisRange& range,
                const EmphasisEntry& entry, const Decoration& decoration) {
  const char colour = entry.colour ? entry.colour->ruleColour : '1';
  const char lineType = lineTypeOfMark(entry.mark).value_or(kDefaultLineType);
  const bool ends = lineEndsAt(engine.cells(), range, glyph.cell);
  for (size_t n = 0; n < decoration.lineCount; ++n) {
    const LineOffset& offset = decoration.lines[n];
    if (glyph.vertical) {
      const bool side = decoration.anchor == LineAnchor::ColumnEdge;
      const int32_t y = side ? cell.placedY : glyph.y;
      const int32_t x = side ? wrapAdd(cell.placedX, offset.units) : wrapAdd(glyph.x, emShare(glyph.glyphAcross, offset));
      const int32_t end = ends ? wrapAdd(y, glyph.room) : glyph.cursorAfter;
      writeRule(engine, lineRule('T', colour, lineType, y, x, end));
    } else {
      // Along the line from the start of the character's room, not from its
      // glyph: a bracket drawn half a glyph to the left still has its line
      // under the room it takes.
      const int32_t y = wrapAdd(glyph.y, emShare(glyph.glyphAcross, offset));
      const int32_t end = ends ? wrapAdd(cell.placedX, glyph.room) : glyph.cursorAfter;
      writeRule(engine, lineRule('Y', colour, lineType, y, cell.placedX, end));
    }
  }
}

}  // namespace

void writeEmphasisBefore(Engine& engine, const PlacedGlyph& glyph) {
  if (glyph.vertical) return;
  const CharCell& cell = engine.cells()[glyph.cell];
  if (cell.style != 'Y') return;
  const EmphasisRange* range = rangeOf(engine.emphasisRanges(), glyph.cell);
  if (range == nullptr) return;
  const EmphasisEntry entry = emphasisEntryOf(engine.tables().entry(TableId::KZ, range->entry));
  // The outline colour and pen of the bordered glyph that follows.
  pagefile::ShapeColoursRecord k2;
  k2.page = engine.record().pageName;
  k2.outlineColour = entry.colour ? entry.colour->ruleColour : '1';
  k2.colour = k2.outlineColour;
  k2.shape = lineTypeOfMark(entry.mark).value_or(kDefaultLineType);
  engine.write(pagefile::encode(k2));
}

void writeEmphasisAfter(Engine& engine, const PlacedGlyph& glyph) {
  const EmphasisRange* range = rangeOf(engine.emphasisRanges(), glyph.cell);
  if (range == nullptr) return;
  const CharCell& cell = engine.cells()[glyph.cell];
  const EmphasisEntry entry = emphasisEntryOf(engine.tables().entry(TableId::KZ, range->entry));
  const Decoration decoration = decorationOf(entry.kind, glyph.vertical);
  switch (decoration.kind) {
    case DecorationKind::Marks: writeMark(engine, glyph, cell, entry); break;
    case DecorationKind::Lines: writeLines(engine, glyph, cell, *range, entry, decoration); break;
    case DecorationKind::None: break;
  }
}

}  // namespace kumi::engine
