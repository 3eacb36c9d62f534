#include "engine/compose/ruby/reading_call.h"

#include <algorithm>

#include "engine/compose/saturate.h"

namespace kumi::engine {
namespace {

// Size reduction: the reading must fit one line, in at most four size steps.
constexpr int32_t kReadingLines = 1;
constexpr int32_t kShrinkSteps = 4;

void putUnit(CallRecord& r, size_t at, Unit u) {
  r.text[2 * at] = static_cast<char>(u >> 8);
  r.text[2 * at + 1] = static_cast<char>(u & 0xFF);
}

}  // namespace

ReadingLine readingLine(const RubyReading& reading, int32_t spread, const RubyMetrics& m, bool horizontal,
                        bool shrinkFlag) {
  const int32_t width = reading.width(m.along);
  ReadingLine line;
  if (!reading.group) {
    line.length = m.baseAdvance;
  } else {
    const int32_t group = saturateToInt32(int64_t{reading.groupWidth} + spread);
    line.length = group;
    // Inset only where the reading keeps clear of both ends; a reading just
    // narrower than its group is spread over all of it.
    if (horizontal && width < group && group >= width + m.along / 2) {
      line.offset = m.along / 4;
      line.length = group - m.along / 2;
    }
  }
  line.shrinks = shrinkFlag && horizontal;
  if (width > line.length && !line.shrinks) {
    line.offset = saturateToInt32(int64_t{line.offset} - (int64_t{width} - line.length) / 2);
    line.length = width;
  }
  return line;
}

CallRecord readingCall(const CallRecord& call, const RubyReading& reading, const RubyAnchor& anchor,
                       const CharCell& anchorCell, const RubyMetrics& m, const RubyTable& table) {
  const bool horizontal = !call.isVertical();
  const ReadingLine line = readingLine(reading, anchor.spread, m, horizontal, table.shrink);
  CallRecord r = call;
  r.textCodeFlag = 'Z';
  r.sizeDownFlag = line.shrinks ? 'S' : '0';
  r.recordKind = horizontal ? std::array<char, 2>{'B', '2'} : std::array<char, 2>{'J', '0'};
  r.pageName = anchorCell.page;
  r.charSizeCode = m.sizeCode;
  r.placeSizeCode = m.sizeCode;
  r.fontCode = {'M', '0'};
  r.digitMode = '0';
  r.keepTogether = '0';
  r.attributes = {'1', '0', static_cast<char>(m.sizeCode), '0', '0', call.widthScale, call.heightScale};
  if (horizontal) {
    r.originX = wrapAdd(anchorCell.placedX, line.offset);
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
  r.spaceTrim = 'N';
  r.coord1 = 0;
  r.coord2 = kReadingLines;
  r.coord3 = kShrinkSteps;
  for (size_t i = 0; i < reading.length; ++i) putUnit(r, i, reading.units[i]);
  putUnit(r, reading.length, code::kEnd);
  r.textLength = 2 * reading.length + 2;
  return r;
}

}  // namespace kumi::engine
