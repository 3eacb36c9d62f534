#pragma once
// The sizes of ruby for a base text: how far one base character advances,
// and how large the reading characters are, along the line and across it.
//
// The ruby Q comes from a fixed table indexed by the base's advance size
// (about half the base: Q12 base, Q6 ruby). Along the line both sizes shrink
// with the call's scale code along the line, as the characters' advances do
// (width scale in horizontal, height scale in vertical setting); across the
// line the ruby takes the room its glyphs take under the other scale code,
// so a condensed base never pushes its reading into the base glyphs.
#include <cstdint>

namespace kumi::engine {

struct RubyMetrics {
  int32_t baseAdvance = 32;  // one base character along the line
  int32_t along = 32;        // one reading character along the line
  int32_t across = 32;       // the reading's line across: its distance from the base
  uint8_t sizeCode = 0;      // the ruby Q's SizeCode; for a base size the table lacks, that size itself
};

// `charSizeCode` is the base's advance size; `lineScale` the scale code
// along the line, `acrossScale` the one across it.
RubyMetrics rubyMetricsOf(uint8_t charSizeCode, char lineScale, char acrossScale);

// Ruby units of a base Q from the table (4 per ruby Q); 32 for a Q the table
// lacks.
int32_t rubyUnitsOfBaseQ(int baseQ);

}  // namespace kumi::engine
