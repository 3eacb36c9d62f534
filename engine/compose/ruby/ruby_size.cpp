/*
 * Derives ruby sizes from the base's size code by looking up its exact Q in a fixed base-to-ruby
 * table. Both advances are scaled along the line by the scale code, and the ruby across it by
 * scaledUnits. A base Q the table lacks falls back to 32 units and keeps its own size code.
 */
#include "engine/compose/ruby/ruby_size.h"

#include "engine/compose/placement/glyph_geometry.h"
#include "engine/core/size_code.h"

namespace kumi::engine {
namespace {

struct RubyRow {
  int baseQ;
  int rubyQ;
};

// Q11 down to Q5 all take Q5.
constexpr RubyRow kRubyRows[] = {
    {100, 50}, {90, 44}, {80, 38}, {70, 32}, {62, 28}, {56, 28}, {50, 24}, {44, 22}, {38, 18}, {32, 16},
    {28, 14},  {24, 12}, {22, 11}, {20, 10}, {18, 9},  {16, 8},  {15, 7},  {14, 7},  {13, 6},  {12, 6},
    {11, 5},   {10, 5},  {9, 5},   {8, 5},   {7, 5},   {6, 5},   {5, 5},
};

int rubyQOf(int baseQ) {
  for (const RubyRow& row : kRubyRows) {
    if (row.baseQ == baseQ) return row.rubyQ;
  }
  return 0;
}

// Only codes 1 to 5 scale an advance; any other leaves it whole, as the
// character metrics do.
int32_t alongScaled(int32_t units, char scaleCode) {
  if (scaleCode < '1' || scaleCode > '5') return units;
  // Code '2' keeps 80 percent: 24 units give 24 * 80 / 100 = 19, truncated.
  return units * (100 - 10 * (scaleCode - '0')) / 100;
}

}  // namespace

int32_t rubyUnitsOfBaseQ(int baseQ) {
  const int q = rubyQOf(baseQ);
  return q == 0 ? 32 : 4 * q;
}

RubyMetrics rubyMetricsOf(uint8_t charSizeCode, char lineScale, char acrossScale) {
  const int baseQ = qOfSizeCode(charSizeCode);
  const int rubyQ = rubyQOf(baseQ);
  const int32_t rubyUnits = rubyUnitsOfBaseQ(baseQ);
  RubyMetrics m;
  m.baseAdvance = alongScaled(baseQ == 0 ? 32 : 4 * baseQ, lineScale);
  m.along = alongScaled(rubyUnits, lineScale);
  m.across = scaledUnits(rubyUnits, acrossScale);
  m.sizeCode = rubyQ == 0 ? charSizeCode : sizeCodeOfQ(rubyQ);
  return m;
}

}  // namespace kumi::engine
