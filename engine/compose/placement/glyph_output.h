#pragma once
// The records of one placed cell, in either direction: one writer, so that
// what goes around a glyph (emphasis) is written once.
//
// An ordinary character is written as its character record (two when it is
// written as two single bytes), with the emphasis records around it. A
// character listed in DB is written as two glyphs; under the command L each
// glyph is moved by its width and height codes first. A character whose CA
// entry has type 3 is written as an image in its place.
#include <cstddef>
#include <cstdint>

#include "engine/compose/char_cell.h"
#include "engine/tables/style_tables.h"

namespace kumi::engine {

class Engine;

// Where placement puts one cell: the direction works out the numbers, the
// writer below turns them into records.
struct CellPlace {
  size_t index = 0;         // into Engine::cells()
  int32_t y = 0;            // the character record's position
  int32_t x = 0;
  int32_t glyphWidth = 0;
  int32_t glyphAcross = 0;  // the glyph's size across the line: its height, or its width in a column
  int32_t lineSize = 0;     // across the line (column)
  int32_t room = 0;         // along the line, without justification
  int32_t cursorAfter = 0;  // where the next character starts along the line
  int32_t doubleY = 0;      // where a DB character's two glyphs go
  int32_t doubleX = 0;
  int32_t imageHeight = 0;  // the room of a CA image
  int32_t imageWidth = 0;
  char direction = 'Y';
  char widthScale = '0';    // the width code written (a vertical pair's own)
  bool vertical = false;
};

// True when the cell is done without a glyph of its own: a space that only
// takes room or a fraction (written here in the cell's room); an emphasis
// line still runs on under either, at `place`. `place` need not hold the
// glyph's own move across the line.
bool writeSpaceOrFraction(Engine& engine, const CellPlace& place);

enum class CellWritten { DoubleGlyph, Glyph };

// The records of a placed cell: a DB character's two glyphs, or the cell's
// character record or CA image with the emphasis records before and after
// it. Says which, since only a glyph of its own sets the level an HT run
// keeps.
CellWritten writePlacedCell(Engine& engine, const CellPlace& place);

// The character record(s) of `cell` at (y, x), its glyph `glyphWidth` wide,
// with the direction code given; nothing under the command N.
void writeCharacter(Engine& engine, const CharCell& cell, int32_t y, int32_t x, int32_t glyphWidth,
                    char direction);

// A DB character as its entry's two glyphs at (y, x); under the command L
// each is moved by its width and height codes (doubleGlyphMove) first.
// `lineSize` is the size across the line (or column).
void writeDoubleGlyph(Engine& engine, const CharCell& cell, Entry entry, int32_t y, int32_t x,
                      int32_t lineSize, char direction);

// Where the two glyphs of a DB entry go, before any L-command move.
struct DoubleGlyphMove {
  int32_t dx = 0;
  int32_t dy = 0;
};
DoubleGlyphMove doubleGlyphMove(char widthCode, char heightCode, int32_t advance, int32_t lineSize);

// The image records (G1, G3, G2) that stand for a CA type-3 character.
void writeCharacterImage(Engine& engine, Entry caEntry, int32_t y, int32_t x, int32_t height,
                         int32_t width);

}  // namespace kumi::engine
