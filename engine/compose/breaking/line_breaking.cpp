/*
 * Gathers the call's breaking fields and runs the breaking steps over the engine's cells in a
 * fixed order; later steps read what earlier ones stored on the cells.
 */
#include "engine/compose/breaking/line_breaking.h"

#include <algorithm>

#include "engine/compose/emphasis/emphasis.h"
#include "engine/core/engine.h"

namespace kumi::engine {

BreakSettings breakSettingsOf(const CallRecord& call) {
  BreakSettings s;
  s.lineLength = call.lineLength;
  s.breakChar = call.breakChar;
  s.keepTogether = call.keepTogether;
  s.lineAlign = call.lineAlign;
  s.tableLineFormats = call.tableLineFormats;
  return s;
}

int breakLines(Engine& engine, size_t cellCount, const BreakTables& breakTables) {
  // Clamping to kMaxCells keeps the span inside the cell array even when the count passed is
  // larger.
  const std::span<CharCell> cells(engine.cells().data(), std::min(cellCount, kMaxCells));
  const StyleTables& tables = engine.tables();
  const BreakSettings settings = breakSettingsOf(engine.record());
  flagCells(cells, breakTables, settings.keepTogether);
  measureGroups(cells, breakTables);
  markEmphasisRanges(engine, cells.size());
  // countLines needs the line numbers fillLines sets and the line total, which it uses to tell the
  // last line.
  const int lines = fillLines(cells, tables, settings);
  countLines(cells, lines, tables, settings);
  return lines;
}

}  // namespace kumi::engine
