#include "engine/compose/horizontal/horizontal_placement.h"

#include <algorithm>
#include <optional>

#include "engine/compose/breaking/line_breaking.h"
#include "engine/compose/breaking/line_formats.h"
#include "engine/compose/placement/glyph_geometry.h"
#include "engine/compose/placement/glyph_output.h"
#include "engine/compose/placement/line_alignment.h"
#include "engine/compose/placement/tier_flow.h"
#include "engine/compose/saturate.h"
#include "engine/core/engine.h"
#include "engine/core/size_code.h"

namespace kumi::engine {
namespace {

LineFormat lineFormatOf(const Engine& engine, int line) {
  const CallRecord& call = engine.record();
  if (call.tableLineFormats) {
    const TableLineFormat t = tableLineFormat(engine.tables(), TableId::TB, line);
    if (t.start != 0) return {t.start, t.length, t.align, true};
  }
  return {call.originX, call.lineLength, call.lineAlign, false};
}

char directionOf(const CharCell& cell, const CallRecord& call) {
  if (cell.direction == 'T') return 'T';
  return call.secondFamily() ? 'V' : 'Y';
}

// Where the glyph of cell `index` goes on a line at `lineY`, its advance
// starting at `x`. Every glyph stands on the line's bottom; an HT run that
// keeps its baseline stays level with the glyph before it, `previousGlyphDrop`
// below its own line's Y, so a run broken over a line goes on in the new one.
CellPlace horizontalPlace(Engine& engine, size_t index, int32_t lineY, int32_t x, int32_t lineSize,
                          int32_t cursorAfter, std::optional<int32_t> previousGlyphDrop) {
  const CharCell& cell = engine.cells()[index];
  const int32_t em = unitsOfSizeCode(cell.glyphSize);
  CellPlace p;
  p.index = index;
  p.glyphAcross = scaledUnits(em, cell.heightScale);
  p.y = wrapAdd(lineY, lineSize - p.glyphAcross);
  if (cell.baseline == 1 && previousGlyphDrop) p.y = wrapAdd(lineY, *previousGlyphDrop);
  p.glyphWidth = scaledUnits(em, cell.widthScale);
  p.x = wrapAdd(x, glyphShiftX(cell, p.glyphWidth));
  p.lineSize = lineSize;
  p.room = cell.advance;
  p.cursorAfter = cursorAfter;
  p.doubleY = lineY;
  p.doubleX = x;
  p.imageHeight = lineSize;
  p.imageWidth = cell.advance;
  p.direction = directionOf(cell, engine.record());
  p.widthScale = cell.widthScale;
  return p;
}

}  // namespace

Cursor placeHorizontally(Engine& engine, size_t cellCount, int lineCount) {
  CallRecord& call = engine.record();
  const size_t count = std::min(cellCount, kMaxCells);
  // The first V0 call latches its values even when its text is empty.
  TierFlow flow(engine, FlowAxis::Horizontal);
  if (count == 0) {
    keepFlowEnd(call, flow.finish());
    return {call.originY, call.originX};
  }
  CellArray& cells = engine.cells();

  const int32_t lineSize = lineSizeOf(cells[0]);
  int32_t lineY = firstLineY(call.originY, call.blockExtent, call.blockAlign, lineCount, call.linePitch,
                             lineSize);
  int line = 0;
  SpacedCursor cursor;
  bool tight = false;  // N and O: no room inside RJ runs
  std::optional<int32_t> previousGlyphDrop;  // below its line's Y
  for (size_t i = 0; i < count; ++i) {
    if (cells[i].line != line) {
      if (line != 0) lineY = flow.nextLine(lineY, lineSize);
      line = cells[i].line;
      LineFormat format = lineFormatOf(engine, line);
      flow.startLine(format);
      const CharCell& first = cells[i];
      const LineSpacing spacing = alignLine(
          {format.align, format.start, format.length, first.lineWidth, first.lineChars, line == lineCount});
      cursor = SpacedCursor(spacing);
      tight = keepsRunsTight(format.align);
    }
    CharCell& cell = cells[i];
    cell.page = call.pageName;
    cell.placedY = lineY;
    cell.placedX = cursor.at();
    if (cell.advance == 0) continue;
    const int32_t x = cursor.at();
    cursor.step(cell.advance, !(tight && cell.runMark == 2));
    const CellPlace place = horizontalPlace(engine, i, lineY, x, lineSize, cursor.at(), previousGlyphDrop);
    if (writeSpaceOrFraction(engine, place)) continue;
    if (writePlacedCell(engine, place) == CellWritten::Glyph) {
      previousGlyphDrop = static_cast<int32_t>(int64_t{place.y} - lineY);
    }
  }
  keepFlowEnd(call, flow.finish());
  return {lineY, cursor.at()};
}

}  // namespace kumi::engine
