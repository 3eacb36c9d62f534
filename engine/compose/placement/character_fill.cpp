/*
 * Builds one character record from the cell's fields and the placement. It then emits that record
 * unchanged, or rewrites it through toSingleBytes as one or two single-byte records, held inline
 * in CharacterRecords.
 */
#include "engine/compose/placement/character_fill.h"

#include "engine/compose/saturate.h"
#include "engine/text/output.h"

namespace kumi::engine {

CharacterRecords fillCharacterRecords(const CharCell& cell, const CharacterPlacement& at) {
  pagefile::CharacterRecord r;
  r.page = at.page;
  r.y = at.y;
  r.x = at.x;
  const uint16_t sjis = recordCode(cell.code);
  r.code[0] = static_cast<uint8_t>(sjis >> 8);
  r.code[1] = static_cast<uint8_t>(sjis & 0xFF);
  r.proportional = cell.metricFlag;
  r.fontLetter = cell.fontLetter;
  r.sizeCode = cell.glyphSize;
  r.singleByte = static_cast<uint8_t>(cell.caType);
  r.cls = cell.cls;
  r.widthScale = cell.widthScale;
  r.heightScale = cell.heightScale;
  r.colour[0] = cell.colour[0];
  r.colour[1] = cell.colour[1];
  r.direction = at.direction;
  r.style = cell.style;

  const bool halfWidthRow = (cell.code >> 8) == 0x29;
  CharacterRecords out;
  // Row 0x29 codes, a kind-A call and class-A cells take the single-byte path; anything else keeps
  // its two-byte code.
  if (!(halfWidthRow || at.singleByteKind || cell.cls == 'A')) {
    out.push_back(pagefile::encode(r));
    return out;
  }

  const SingleBytes single = toSingleBytes(cell.code);
  r.cls = 'A';
  r.singleByte = single.bytes[0];
  out.push_back(pagefile::encode(r));
  // The second byte sits half the size to the right: with sizeUnits 48 and x 10 it lands at 34.
  if (single.count == 2) {
    r.singleByte = single.bytes[1];
    r.x = wrapAdd(r.x, at.sizeUnits / 2);  // a hostile origin wraps, never overflows
    out.push_back(pagefile::encode(r));
  }
  return out;
}

}  // namespace kumi::engine
