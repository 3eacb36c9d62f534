#include "engine/compose/ruby/ruby_composition.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/compose/ruby/reading_call.h"
#include "engine/compose/ruby/ruby_anchors.h"
#include "engine/compose/ruby/ruby_size.h"
#include "engine/compose/ruby/ruby_split.h"
#include "engine/compose/ruby/ruby_table.h"
#include "engine/core/engine.h"
#include "engine/core/nested_call.h"

namespace kumi::engine {
namespace {

std::array<char, 2> codeBytes(Unit u) { return {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)}; }

// The base text as the call's own text, JIS with the classes it had.
void takeBaseText(Engine& engine, const InternalText& base) {
  std::string bytes;
  for (size_t i = 0; i < kMaxUnits && base.units[i] != code::kEnd; ++i) {
    bytes += static_cast<char>(base.units[i] >> 8);
    bytes += static_cast<char>(base.units[i] & 0xFF);
  }
  CallRecord& call = engine.record();
  setCallText(call, bytes);
  call.textCodeFlag = 'J';
  engine.text() = base;
}

std::span<const CharCell> placedCells(Engine& engine) {
  const CellArray& cells = engine.cells();
  size_t n = 0;
  while (n < kMaxCells && cells[n].line != -1) ++n;
  return {cells.data(), n};
}

// A reading the table asks to shrink is measured first: when size reduction
// cannot fit it to one line, it keeps its size and overhangs its base rather
// than break onto the base text.
ReadingLine lineThatFits(Engine& engine, const CallRecord& forReadings, const RubyReading& reading,
                         const ReadingLine& line, const CharCell& anchor, const RubyMetrics& metrics) {
  if (!line.shrinks) return line;
  CallRecord measure = readingCall(forReadings, reading, line, anchor, metrics);
  measure.command = 'N';
  measure.resultSelector = 'D';
  const NestedOutcome fit = callNestedForLines(engine, measure);
  if (fit.ran && fit.results.lineCount <= 1) return line;
  return overhangingLine(line, reading.width(metrics.along));
}

void composeReadings(Engine& engine, const CallRecord& forReadings, const RubyTable& table,
                     const RubyMetrics& metrics, const std::vector<RubyReading>& readings) {
  const bool horizontal = !forReadings.isVertical();
  const std::span<const CharCell> cells = placedCells(engine);
  const std::vector<std::optional<RubyAnchor>> anchors = findRubyAnchors(cells, table, readings.size(), horizontal);
  for (size_t k = 0; k < readings.size(); ++k) {
    if (!anchors[k] || readings[k].length == 0) continue;
    const CharCell& anchor = cells[anchors[k]->cell];
    const ReadingLine planned = readingLine(readings[k], anchors[k]->spread, metrics, horizontal, table.shrink);
    const ReadingLine line = lineThatFits(engine, forReadings, readings[k], planned, anchor, metrics);
    callNested(engine, readingCall(forReadings, readings[k], line, anchor, metrics));
  }
}

}  // namespace

bool composeWithRuby(Engine& engine, void (*composeBase)(Engine&)) {
  if (engine.nestingDepth() != 0) return false;
  const std::optional<RubyTable> table = activeRubyTable(engine.tables());
  if (!table) return false;

  CallRecord& call = engine.record();
  const CallRecord asGiven = call;
  RubySplit split;
  splitRuby(engine.text(), *table, split);

  // What the sub-calls carry: the group characters, no space removal.
  call.rubyOpen = codeBytes(table->groupOpen);
  call.rubyClose = codeBytes(table->groupClose);
  if (call.spaceTrim == 'Y') call.spaceTrim = 'N';
  CallRecord forReadings = call;
  takeBaseText(engine, split.base);
  composeBase(engine);

  if (!call.measureOnly()) {
    // The readings follow the sizes the base was set in, which size
    // reduction may have made smaller than the call's.
    setCallScales(forReadings, call.widthScale, call.heightScale);
    const bool horizontal = !call.isVertical();
    const RubyMetrics metrics = rubyMetricsOf(call.charSizeCode, horizontal ? call.widthScale : call.heightScale,
                                              horizontal ? call.heightScale : call.widthScale);
    composeReadings(engine, forReadings, *table, metrics, split.readings);
  }

  const std::array<char, 4> page = call.pageName;
  const int32_t tier = call.lineCounter;
  call = asGiven;
  call.pageName = page;
  call.lineCounter = tier;
  return true;
}

}  // namespace kumi::engine
