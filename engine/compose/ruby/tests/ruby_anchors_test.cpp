// Readings found on placed base cells, and the line and call each reading
// gets from its anchor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compose/breaking/tests/cell_text.h"
#include "engine/compose/ruby/reading_call.h"
#include "engine/compose/ruby/ruby_anchors.h"
#include "engine/core/size_code.h"

namespace kumi::engine {
namespace {

using testing::cellsOf;
using testing::jisOf;

// Builds the ruby table every test here reads: the six mark fields take, in order, the JIS units
// of 【】（）・，, so the string must hold at least six characters.
RubyTable table() {
  RubyTable t;
  const std::vector<Unit> m = jisOf("【】（）・，");
  t.groupOpen = m[0];
  t.groupClose = m[1];
  t.rubyOpen = m[2];
  t.rubyClose = m[3];
  t.halfMarker = m[4];
  t.quarterMarker = m[5];
  return t;
}

// Base cells on one line from X 100, the markup taking no room, each
// character followed by `gap` units of justification.
std::vector<CharCell> placed(const std::string& utf8, int32_t gap = 0, int lineBreakAt = -1, bool vertical = false) {
  std::vector<CharCell> cells = cellsOf(utf8);
  const RubyTable t = table();
  int32_t x = 100;
  int16_t line = 1;
  for (size_t i = 0; i < cells.size(); ++i) {
    // The default of -1 never matches an index, so the cells stay on one line.
    if (static_cast<int>(i) == lineBreakAt) {
      ++line;
      x = 100;
    }
    CharCell& c = cells[i];
    if (t.isMarkup(c.code)) c.advance = 0;
    c.line = line;
    c.placedX = vertical ? 3000 - 80 * (line - 1) : x;
    c.placedY = vertical ? x : 1000 + 80 * (line - 1);
    // Only cells that take room add their advance and the gap. This is why `gap` puts
    // justification between characters and never after markup.
    if (c.advance > 0) x += c.advance + gap;
  }
  return cells;
}

// "cell+spread" per reading, "-" for none.
std::string anchorsOf(const std::vector<CharCell>& cells, size_t readings, bool horizontal = true) {
  std::string out;
  // One optional comes back per reading asked for. A reading with no anchor prints as "-".
  for (const std::optional<RubyAnchor>& a : findRubyAnchors(cells, table(), readings, horizontal)) {
    if (!out.empty()) out += ' ';
    out += a ? std::to_string(a->cell) + "+" + std::to_string(a->spread) : "-";
  }
  return out;
}

TEST(RubyAnchors, FollowTheMarkupOfTheBaseCells) {
  EXPECT_EQ(anchorsOf(placed("漢（）字（）"), 2), "0+0 3+0");
  // A group's reading sits on its first character that takes room.
  EXPECT_EQ(anchorsOf(placed("前【振仮名】（）"), 1), "2+0");
  EXPECT_EQ(anchorsOf(placed("【】（）"), 1), "0+0") << "a group without room: its open cell";
  // Justification spreads a group: 2 gaps of 10 between its characters.
  EXPECT_EQ(anchorsOf(placed("前【振仮名】（）後", 10), 1), "2+20");
  EXPECT_EQ(anchorsOf(placed("前【振仮名】（）後", 10, -1, true), 1, false), "2+20") << "and a justified column";
  // A group broken over two lines has no one line's spread.
  EXPECT_EQ(anchorsOf(placed("前【振仮名】（）", 10, 3), 1), "2+0");
  // A group-open character at a line's end anchors on the next line's first character.
  EXPECT_EQ(anchorsOf(placed("前【振仮名】（）", 0, 2), 1), "2+0");
  // A reading at the very start has no base; readings not found have none.
  EXPECT_EQ(anchorsOf(placed("（）漢（）"), 3), "- 2+0 -");
  // Asking for fewer readings than the text holds yields only the first ones.
  EXPECT_EQ(anchorsOf(placed("漢（）字（）"), 1), "0+0");
}

// One reading's input (character count, group flag, group width in units, justification spread,
// direction, shrink flag) and the ReadingLine expected for it.
struct LineCase {
  const char* name;
  size_t chars;
  bool group;
  int32_t groupWidth, spread;
  bool horizontal, shrinkFlag;
  ReadingLine expected;
};

TEST(ReadingLine, SpansItsBaseOrOverhangsBothSides) {
  // Q12 metrics, matching rubyMetricsOf for Q12 at 100 %: base characters 48 units, reading
  // characters 24. Mono example: three readings need 72 over a 48 base, so they overhang (72 - 48)
  // / 2 = 12 each side, giving offset -12 and length 72. Group example: 96 - 3 × 24 leaves 24
  // spare, so each end is inset a quarter ruby (6), giving offset 6 and length 84. With 72 + 8
  // there is only 8 spare, so there is no inset and the length is 80.
  const RubyMetrics q12{48, 24, 24, 0};
  const LineCase cases[] = {
      {"mono_two", 2, false, 0, 0, true, false, {0, 48, false}},
      {"mono_one", 1, false, 0, 0, true, false, {0, 48, false}},
      {"mono_three_overhangs", 3, false, 0, 0, true, false, {-12, 72, false}},
      {"mono_three_shrinks", 3, false, 0, 0, true, true, {0, 48, true}},
      {"mono_vertical_never_shrinks", 3, false, 0, 0, false, true, {-12, 72, false}},
      // Horizontal groups: inset a quarter ruby at both ends when the
      // reading keeps half a ruby clear.
      {"group_inset", 3, true, 96, 0, true, false, {6, 84, false}},
      {"group_inset_spread", 3, true, 96, 20, true, false, {6, 104, false}},
      {"group_just_narrower", 3, true, 72, 8, true, false, {0, 80, false}},
      {"group_equal", 4, true, 96, 0, true, false, {0, 96, false}},
      {"group_longer_overhangs", 5, true, 96, 0, true, false, {-12, 120, false}},
      {"group_longer_shrinks", 5, true, 96, 0, true, true, {0, 96, true}},
      {"group_vertical", 3, true, 96, 0, false, false, {0, 96, false}},
      {"group_vertical_longer", 5, true, 96, 0, false, false, {-12, 120, false}},
      {"empty", 0, false, 0, 0, true, false, {0, 48, false}},
  };
  for (const LineCase& c : cases) {
    RubyReading r;
    r.length = c.chars;
    r.group = c.group;
    // Splits the width into wholes of 48, halves of 24 and quarters of 12; for example, 120 gives
    // 2, 0, 2. The ASSERT rebuilds the width and stops the test on the first case that does not
    // round-trip.
    r.wholes = c.groupWidth / 48;
    r.halves = c.groupWidth % 48 / 24;
    r.quarters = c.groupWidth % 24 / 12;
    ASSERT_EQ(r.groupWidth(48), c.groupWidth) << c.name;
    const ReadingLine l = readingLine(r, c.spread, q12, c.horizontal, c.shrinkFlag);
    EXPECT_EQ(l.offset, c.expected.offset) << c.name;
    EXPECT_EQ(l.length, c.expected.length) << c.name;
    EXPECT_EQ(l.shrinks, c.expected.shrinks) << c.name;
  }
}

// A Q12 call with fields set to non-default values, so the test can see which of them readingCall
// replaces and which it keeps.
CallRecord baseCall(bool vertical) {
  CallRecord call;
  call.command = 'L';
  call.family = ' ';
  call.resultSelector = 'P';
  call.recordKind = vertical ? std::array<char, 2>{'J', 'V'} : std::array<char, 2>{'V', '0'};
  call.charSizeCode = sizeCodeOfQ(12);
  call.placeSizeCode = sizeCodeOfQ(12);
  call.fontCode = {'G', '0'};
  call.digitMode = '3';
  call.keepTogether = '1';
  call.widthScale = '0';
  call.heightScale = '0';
  call.lineCounter = 2;
  call.sizeDownFlag = 'S';
  return call;
}

TEST(ReadingCall, IsACaptionAboveOrBesideItsAnchor) {
  RubyReading r;
  r.length = 2;
  r.units[0] = jisOf("か")[0];
  r.units[1] = jisOf("ん")[0];
  CharCell anchor;
  anchor.page = {'0', '0', '0', '3'};
  anchor.placedX = 300;
  anchor.placedY = 1000;
  const RubyMetrics q12 = rubyMetricsOf(sizeCodeOfQ(12), '0', '0');
  const ReadingLine shrinking{0, 48, true};

  // Horizontal case: the reading is a B2 caption at Q6. Its origin is the anchor's X, 300, plus
  // offset 0, and the anchor's Y less one ruby size (1000 - 24 = 976). The text is two 2-byte
  // units padded with two zero bytes, six bytes in all.
  const CallRecord h = readingCall(baseCall(false), r, shrinking, anchor, q12);
  EXPECT_EQ(std::string(h.recordKind.data(), 2), "B2");
  EXPECT_EQ(std::string(h.pageName.data(), 4), "0003");
  EXPECT_EQ(h.charSizeCode, sizeCodeOfQ(6));
  EXPECT_EQ(h.placeSizeCode, sizeCodeOfQ(6));
  EXPECT_EQ(h.attributes[2], static_cast<char>(sizeCodeOfQ(6)));
  EXPECT_EQ(std::string(h.fontCode.data(), 2), "M0");
  EXPECT_EQ(h.digitMode, '0');
  EXPECT_EQ(h.keepTogether, '0');
  EXPECT_EQ(h.textCodeFlag, 'Z');
  EXPECT_EQ(h.sizeDownFlag, 'S');
  EXPECT_EQ(h.originX, 300);
  EXPECT_EQ(h.originY, 976);
  EXPECT_EQ(h.blockExtent, 24);
  EXPECT_EQ(h.blockAlign, '0');
  EXPECT_EQ(h.linePitch, 24);
  EXPECT_EQ(h.lineLength, 48);
  EXPECT_EQ(h.lineAlign, 'K');
  EXPECT_FALSE(h.tableLineFormats) << "TB and TA format the base's lines, not the reading's";
  EXPECT_EQ(h.lineCounter, 2) << "the colour of the call";
  EXPECT_EQ(h.coord1, 0);
  EXPECT_EQ(h.coord2, 1);
  EXPECT_EQ(h.coord3, 4);
  ASSERT_EQ(h.textLength, 6u);
  EXPECT_EQ(static_cast<uint8_t>(h.text[0]), jisOf("か")[0] >> 8);
  EXPECT_EQ(static_cast<uint8_t>(h.text[3]), jisOf("ん")[0] & 0xFF);
  EXPECT_EQ(h.text[4], '\0');
  EXPECT_EQ(h.text[5], '\0');

  // Vertical case: the column stands one ruby size right of the base (300 + 24 = 324). The line's
  // offset moves the start along the column (1000 - 12 = 988).
  const CallRecord v = readingCall(baseCall(true), r, ReadingLine{-12, 72, false}, anchor, q12);
  EXPECT_EQ(std::string(v.recordKind.data(), 2), "J0");
  EXPECT_EQ(v.sizeDownFlag, '0');
  EXPECT_EQ(v.originX, 324) << "the reading's column right of the base column";
  EXPECT_EQ(v.originY, 988);
  EXPECT_EQ(v.lineLength, 72);

  // A 96-wide reading cannot fit the 48 line. It is centred instead, at (48 - 96) / 2 = -24, and
  // it no longer shrinks.
  const ReadingLine unfit = overhangingLine(shrinking, 96);
  EXPECT_EQ(unfit.offset, -24);
  EXPECT_EQ(unfit.length, 96);
  EXPECT_FALSE(unfit.shrinks);
  EXPECT_EQ(overhangingLine(ReadingLine{6, 84, true}, 72).offset, 6) << "a reading that fits keeps its line";
}

}  // namespace
}  // namespace kumi::engine
