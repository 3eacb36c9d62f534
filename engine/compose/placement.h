#pragma once
// What the placement stages hand to each other and to the stages that write
// extra records beside a glyph (emphasis, fractions).
#include <cstddef>
#include <cstdint>

namespace kumi::engine {

// The cursor after a placement pass: the line coordinate and the position
// along the line (horizontal), or the column and the position down it
// (vertical). It becomes the call's X and Y results.
struct Cursor {
  int32_t y = 0;
  int32_t x = 0;
};

// One glyph as placement writes it.
// A cell that takes room without a glyph of its own (a spacing code, or a DB
// character's two glyphs) is handed on too, with `written` false, at the
// place a glyph would take: lines run on under it, marks leave it out.
struct PlacedGlyph {
  size_t cell = 0;          // index into Engine::cells()
  int32_t y = 0;            // the character record's position
  int32_t x = 0;
  int32_t lineSize = 0;     // size across the line (column)
  int32_t glyphAcross = 0;  // the glyph's own size across the line: height, or width in a column
  int32_t room = 0;         // the room it takes along the line, without justification
  int32_t cursorAfter = 0;  // where the next character starts along the line
  char direction = 'Y';     // of its character record
  bool vertical = false;
  bool written = true;      // a character record (or CA image) was written
};

}  // namespace kumi::engine
