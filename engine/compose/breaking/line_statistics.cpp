/*
 * Walks the broken cells line by line and stores on each line's first cell its total advance and
 * how many cells count for spacing. A line is a run of consecutive cells with the same line
 * number, so the cells must already be numbered in order. The alignment comes from the TB entries
 * when table line formats are on, else from the call.
 */
#include "engine/compose/breaking/line_breaking.h"
#include "engine/compose/breaking/line_formats.h"
#include "engine/compose/saturate.h"

namespace kumi::engine {
namespace {

void countLine(std::span<CharCell> line, bool lastLine, int lineCount, char align) {
  int64_t width = 0;
  int32_t chars = 0;
  const bool tight = keepsRunsTight(align);
  for (const CharCell& c : line) {
    width += c.advance;
    // Cells that take no room never count; under N or O, RJ-run cells other than the last don't
    // count either.
    if (c.advance != 0 && !(tight && c.runMark == 2)) ++chars;
  }
  // Under B a hanging character at the line end stands outside the measure;
  // a one-line text keeps it.
  const CharCell& last = line.back();
  if (align == 'B' && last.mayHang == '1' && (!lastLine || lineCount > 1)) width -= last.advance;
  // The 64-bit sum is saturated, so many large advances cannot wrap the stored width.
  line.front().lineWidth = saturateToInt32(width);
  line.front().lineChars = chars;
}

}  // namespace

bool keepsRunsTight(char align) { return align == 'N' || align == 'O'; }

void countLines(std::span<CharCell> cells, int lineCount, const StyleTables& tables,
                const BreakSettings& settings) {
  size_t first = 0;
  while (first < cells.size()) {
    size_t end = first + 1;
    while (end < cells.size() && cells[end].line == cells[first].line) ++end;
    const int line = cells[first].line;
    countLine(cells.subspan(first, end - first), line == lineCount, lineCount,
              settings.tableLineFormats ? lineAlignOf(tables, line, settings.lineAlign) : settings.lineAlign);
    first = end;
  }
}

}  // namespace kumi::engine
