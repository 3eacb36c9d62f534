#pragma once
// The call that sets one reading beside its base.
//
// A reading is a one-line caption of its own: kind B2 above its base in
// horizontal setting, J0 in a column to the right of it in vertical setting,
// in the ruby size, justified over its line. The line runs over the base
// character (mono ruby) or the group; in horizontal setting a reading that is
// narrower than its group by at least half a ruby character is inset by a
// quarter of one at both ends. A reading wider than its line would break
// onto the base text: it stays on one line and overhangs its base equally
// on both sides, unless the table asks to shrink it (horizontal only), when
// size reduction fits it to one line.
#include <cstdint>

#include "engine/compose/char_cell.h"
#include "engine/compose/ruby/ruby_anchors.h"
#include "engine/compose/ruby/ruby_size.h"
#include "engine/compose/ruby/ruby_split.h"
#include "engine/compose/ruby/ruby_table.h"
#include "engine/core/call_record.h"

namespace kumi::engine {

// A reading's line along the base line: where it starts, relative to its
// anchor, and how long it is.
struct ReadingLine {
  int32_t offset = 0;
  int32_t length = 0;
  bool shrinks = false;  // size reduction fits the reading to the line
};

ReadingLine readingLine(const RubyReading& reading, int32_t spread, const RubyMetrics& metrics, bool horizontal,
                        bool shrinkFlag);

// The same line for a reading that size reduction could not fit: it keeps
// its size and overhangs its base instead.
ReadingLine overhangingLine(const ReadingLine& line, int32_t readingWidth);

// The record of the reading's call on `line`, made from the ruby call's
// record for its sub-calls (`call`) and the anchor cell as placed.
CallRecord readingCall(const CallRecord& call, const RubyReading& reading, const ReadingLine& line,
                       const CharCell& anchorCell, const RubyMetrics& metrics);

}  // namespace kumi::engine
