/*
 * Plans and builds the nested call that sets one reading. readingLine sizes the reading's line
 * from one base advance or from the group's width plus its spread, then keeps it, marks it for
 * shrinking or makes it overhang. overhangingLine centres an overlong reading over its line.
 * readingCall copies the ruby call's record and overrides kind, place, size, block and text, so
 * that the reading comes out as a one-line caption.
 */
#include "engine/compose/ruby/reading_call.h"

#include <string>

#include "engine/compose/saturate.h"
#include "engine/core/nested_call.h"

namespace kumi::engine {
namespace {

// Size reduction: the reading must fit one line, in at most four size steps.
constexpr int32_t kReadingLines = 1;
constexpr int32_t kShrinkSteps = 4;

// The reading as JIS text, high byte first, ended by a 0x0000 unit.
std::string jisText(const RubyReading& reading) {
  std::string bytes;
  for (size_t i = 0; i < reading.length; ++i) {
    bytes += static_cast<char>(reading.units[i] >> 8);
    bytes += static_cast<char>(reading.units[i] & 0xFF);
  }
  return bytes + std::string(2, '\0');
}

}  // namespace

ReadingLine readingLine(const RubyReading& reading, int32_t spread, const RubyMetrics& m, bool horizontal,
                        bool shrinkFlag) {
  const int32_t width = reading.width(m.along);
  ReadingLine line;
  if (!reading.group) {
    line.length = m.baseAdvance;
  } else {
    const int32_t group = saturateToInt32(int64_t{reading.groupWidth(m.baseAdvance)} + spread);
    line.length = group;
    // Inset only where the reading keeps clear of both ends; a reading just
    // narrower than its group is spread over all of it.
    if (horizontal && width < group && group >= width + m.along / 2) {
      line.offset = m.along / 4;
      line.length = group - m.along / 2;
    }
  }
  if (width <= line.length) return line;
  // Returned unchanged but marked; the caller measures it and falls back to overhangingLine when
  // it does not fit one line.
  if (shrinkFlag && horizontal) {
    line.shrinks = true;
    return line;
  }
  return overhangingLine(line, width);
}

ReadingLine overhangingLine(const ReadingLine& line, int32_t readingWidth) {
  ReadingLine out = line;
  out.shrinks = false;
  if (readingWidth > line.length) {
    // Half the excess goes before the line: length 48 and width 72 give offset -12 and length 72;
    // with an odd excess the extra unit falls at the far end.
    out.offset = saturateToInt32(int64_t{line.offset} - (int64_t{readingWidth} - line.length) / 2);
    out.length = readingWidth;
  }
  return out;
}

CallRecord readingCall(const CallRecord& call, const RubyReading& reading, const ReadingLine& line,
                       const CharCell& anchorCell, const RubyMetrics& m) {
  const bool horizontal = !call.isVertical();
  CallRecord r = call;
  r.textCodeFlag = 'Z';
  r.sizeDownFlag = line.shrinks ? 'S' : '0';
  r.recordKind = horizontal ? std::array<char, 2>{'B', '2'} : std::array<char, 2>{'J', '0'};
  r.pageName = anchorCell.page;
  setCallSizes(r, m.sizeCode, m.sizeCode);
  r.fontCode = {'M', '0'};
  r.digitMode = '0';
  r.keepTogether = '0';
  if (horizontal) {
    r.originX = wrapAdd(anchorCell.placedX, line.offset);
    // Horizontally the caption's origin is one ruby size above the base cell; vertically it is one
    // ruby size along X from it.
    r.originY = wrapAdd(anchorCell.placedY, -int64_t{m.across});
  } else {
    r.originX = wrapAdd(anchorCell.placedX, m.across);
    r.originY = wrapAdd(anchorCell.placedY, line.offset);
  }
  r.blockExtent = m.across;
  r.blockAlign = '0';
  r.linePitch = m.across;
  r.lineLength = line.length;
  r.lineAlign = 'K';
  r.tableLineFormats = false;
  r.spaceTrim = 'N';
  r.coord1 = 0;
  r.coord2 = kReadingLines;
  r.coord3 = kShrinkSteps;
  setCallText(r, jisText(reading));
  return r;
}

}  // namespace kumi::engine
