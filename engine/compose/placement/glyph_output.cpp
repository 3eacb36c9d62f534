/*
 * Turns one placed cell into page records. writePlacedCell sends a DB-listed code to
 * writeDoubleGlyph, which writes the entry's two glyphs, moved by doubleGlyphMove under command L.
 * Any other cell gets its emphasis-before records, then either a CA image or writeCharacter's
 * record(s), then its emphasis-after records. writeSpaceOrFraction covers cells with no glyph of
 * their own. Whenever a cell is written, it ends with writeEmphasisAfter; the PlacedGlyph is
 * marked written only for a real glyph.
 */
#include "engine/compose/placement/glyph_output.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/compose/emphasis/emphasis.h"
#include "engine/compose/placement/character_fill.h"
#include "engine/compose/placement/glyph_geometry.h"
#include "engine/compose/saturate.h"
#include "engine/compose/stage_seams.h"
#include "engine/core/engine.h"
#include "engine/core/size_code.h"
#include "engine/shapes/shapes.h"

namespace kumi::engine {
namespace {

// The k of the width and height codes 1 to 4 (90 % to 60 %).
int32_t shrinkTwentieths(char c) { return 9 - (c - '1'); }
// Only '1' to '4' count as shrink codes; shrinkTwentieths maps them to 9, 8, 7 and 6.
bool isShrinkCode(char c) { return c >= '1' && c <= '4'; }

}  // namespace

void writeCharacter(Engine& engine, const CharCell& cell, int32_t y, int32_t x, int32_t glyphWidth,
                    char direction) {
  const CallRecord& call = engine.record();
  if (call.measureOnly()) return;  // nothing would be written
  CharacterPlacement at;
  at.page = call.pageName;
  at.y = y;
  at.x = x;
  // A kind letter 'A' makes fillCharacterRecords write the character as single bytes, moving a
  // second byte by half of sizeUnits.
  at.singleByteKind = call.kindLetter() == 'A';
  at.sizeUnits = glyphWidth;
  at.direction = direction;
  for (const pagefile::RecordBytes& r : fillCharacterRecords(cell, at)) engine.write(r);
}

void writeDoubleGlyph(Engine& engine, const CharCell& cell, Entry entry, int32_t y, int32_t x,
                      int32_t lineSize, char direction) {
  const bool move = engine.record().command == 'L';
  for (size_t part = 0; part < 2; ++part) {
    // Each glyph takes six bytes, starting at offset 2 for the first and 8 for the second: two
    // code bytes, then the CA type, the width code and the height code.
    const size_t off = 2 + part * 6;
    CharCell glyph = cell;
    glyph.code = static_cast<Unit>((entry[off] << 8) | entry[off + 1]);
    glyph.caType = static_cast<char>(entry[off + 2]);
    glyph.widthScale = static_cast<char>(entry[off + 3]);
    glyph.heightScale = static_cast<char>(entry[off + 4]);
    DoubleGlyphMove d;
    // Without command L, d stays zero and both glyphs go at (y, x).
    if (move) d = doubleGlyphMove(glyph.widthScale, glyph.heightScale, cell.advance, lineSize);
    writeCharacter(engine, glyph, wrapAdd(y, d.dy), wrapAdd(x, d.dx), scaledSize(glyph.glyphSize, glyph.widthScale),
                   direction);
  }
}

DoubleGlyphMove doubleGlyphMove(char widthCode, char heightCode, int32_t advance, int32_t lineSize) {
  DoubleGlyphMove d;
  // Width code '0' moves back half the advance. A shrink code moves back k twentieths of it:
  // advance 48 under '1' (k 9) gives -21.
  if (widthCode == '0') {
    d.dx = -(advance / 2);
  } else if (isShrinkCode(widthCode)) {
    d.dx = static_cast<int32_t>(-(int64_t{advance} * shrinkTwentieths(widthCode) / 20));
  } else {
    return d;  // other width codes stay where they are, across the line too
  }
  const int32_t s = lineSize;
  // With s 48, '0' gives 24 - 5 = 19. A shrink code uses k twentieths of s, less 11/100 of k
  // tenths of s. Any other height code leaves dy at 0.
  if (heightCode == '0') {
    d.dy = s / 2 - s * 11 / 100;
  } else if (isShrinkCode(heightCode)) {
    const int32_t k = shrinkTwentieths(heightCode);
    d.dy = s * k / 20 - (s * k / 10) * 11 / 100;
  }
  return d;
}

void writeCharacterImage(Engine& engine, Entry caEntry, int32_t y, int32_t x, int32_t height,
                         int32_t width) {
  // The substitute field: three four-byte fields after the entry's first eight bytes.
  const size_t from = std::min<size_t>(8, caEntry.size());
  // Both bounds are clamped to the entry's size, so a short entry yields a shorter or empty field.
  const size_t n = std::min<size_t>(12, caEntry.size() - from);
  const std::string_view field(reinterpret_cast<const char*>(caEntry.data()) + from, n);
  writeCharacterImage(engine, engine.record().pageName, y, x, height, width, field);
}

namespace {

PlacedGlyph placedGlyphOf(const CellPlace& place, bool written) {
  PlacedGlyph g;
  g.cell = place.index;
  g.y = place.y;
  g.x = place.x;
  g.lineSize = place.lineSize;
  g.glyphAcross = place.glyphAcross;
  g.room = place.room;
  g.cursorAfter = place.cursorAfter;
  g.direction = place.direction;
  g.vertical = place.vertical;
  g.written = written;
  return g;
}

}  // namespace

bool writeSpaceOrFraction(Engine& engine, const CellPlace& place) {
  const CharCell& cell = engine.cells()[place.index];
  if (cell.code == code::kHalfEmSpace || cell.code == code::kEmptyCell) {
    writeEmphasisAfter(engine, placedGlyphOf(place, false));
    return true;
  }
  // False means the cell is neither a space nor a fraction; no emphasis is written here, and the
  // caller goes on to place it.
  if (!writeFraction(engine, place.index)) return false;
  // A fraction in an emphasis range: a line runs on under it, but no mark
  // goes where its numerator stands.
  writeEmphasisAfter(engine, placedGlyphOf(place, false));
  return true;
}

CellWritten writePlacedCell(Engine& engine, const CellPlace& place) {
  const CharCell& cell = engine.cells()[place.index];
  const StyleTables& tables = engine.tables();
  // DB is looked up first, so a DB-listed code is never written as a CA image or as its own
  // record.
  if (const auto db = tables.find(TableId::DB, cell.code)) {
    writeDoubleGlyph(engine, cell, *db, place.doubleY, place.doubleX, place.lineSize, place.direction);
    // No marks for its two glyphs, but an emphasis line runs on under it.
    writeEmphasisAfter(engine, placedGlyphOf(place, false));
    return CellWritten::DoubleGlyph;
  }
  const PlacedGlyph glyph = placedGlyphOf(place, true);
  writeEmphasisBefore(engine, glyph);
  // Only CA type '3' looks for an image; a type-3 code with no CA entry falls back to a character
  // record.
  const std::optional<Entry> image = cell.caType == '3' ? tables.find(TableId::CA, cell.code) : std::nullopt;
  if (image) {
    writeCharacterImage(engine, *image, place.y, place.x, place.imageHeight, place.imageWidth);
  } else {
    // The copy carries the placement's width code, which can differ from the cell's own.
    CharCell written = cell;
    written.widthScale = place.widthScale;
    writeCharacter(engine, written, place.y, place.x, place.glyphWidth, place.direction);
  }
  writeEmphasisAfter(engine, glyph);
  return CellWritten::Glyph;
}

}  // namespace kumi::engine
