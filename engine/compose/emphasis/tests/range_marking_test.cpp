// Range marking on hand-made cells: which cells a range holds, their style
// and markers, and which entry decorates it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compose/emphasis/emphasis.h"
#include "engine/tests/compose_cases.h"

namespace kumi::engine {
namespace {

// Cells of JIS codes spelled as text: each character one cell.
std::vector<CharCell> cellsOf(const std::string& utf8) {
  const std::string sj = testing::sjis(utf8);
  std::vector<CharCell> cells;
  for (size_t i = 0; i + 1 < sj.size(); i += 2) {
    CharCell c;
    c.code = sjisToJis(static_cast<uint16_t>((static_cast<uint8_t>(sj[i]) << 8) | static_cast<uint8_t>(sj[i + 1])));
    c.advance = 48;
    cells.push_back(c);
  }
  return cells;
}

StyleTables kzTable(const std::string& value) {
  StyleTables t;
  t.define(testing::tableDefinition("KZ", value));
  return t;
}

// The cells as one character each: '.' outside a range, the style inside,
// upper-cased on the range's last cell ('*' for a NUL style).
std::string marks(const std::vector<CharCell>& cells) {
  std::string out;
  for (const CharCell& c : cells) {
    if (c.rangeMark == kInRange) out += c.style ? c.style : '-';
    else if (c.rangeMark == kRangeEnd) out += c.style ? static_cast<char>(std::toupper(c.style)) : '*';
    else out += c.style ? '?' : '.';
  }
  return out;
}

struct MarkCase {
  const char* text;
  const char* table;
  const char* marks;
  std::vector<EmphasisRange> ranges;
};

TEST(RangeMarking, Table) {
  const MarkCase cases[] = {
      {"（強調）", "（:）:0:h:・:1", ".hH.", {{1, 2, 0}}},
      {"あ（強", "（:）:0:h:・:1", "..H", {{2, 2, 0}}},              // no end: to the text's end
      {"（）あ", "（:）:0:h:・:1", "...", {}},                       // no cells: no range
      {"あ）い", "（:）:0:h:・:1", "...", {}},                       // an end alone
      {"（あ（い）う", "（:）:0:h:・:1", ".hhH..", {{1, 3, 0}}},       // a start inside is a cell
      {"（あ）（い）", "（:）:0:h:・:1", ".H..H.", {{1, 1, 0}, {4, 4, 0}}},
      // The first start entry opens, the first end entry closes.
      {"（あ］", "（:）:0:h:・:1,［:］:0:k:・:1", ".H.", {{1, 1, 1}}},
      {"（あ）", "（:）:0:h:・:1,（:）:0:k:・:1", ".H.", {{1, 1, 0}}},
      {"［あ）", "（:）:0:h:・:1,［:］:0:k:・:1", ".K.", {{1, 1, 0}}},
      // Start and end one character: the end cell opens nothing.
      {"＊あ＊い＊う＊", "＊:＊:0:h:・:1", ".H...H.", {{1, 1, 0}, {5, 5, 0}}},
      // An empty kind leaves the style NUL; the markers are still set.
      {"（あい）", "（:）:0::・:1", ".-*.", {{1, 2, 0}}},
      // An entry with an empty start field opens nothing.
      {"あい", ":い:0:h:・:1", "..", {}},
  };
  for (const MarkCase& c : cases) {
    std::vector<CharCell> cells = cellsOf(c.text);
    const EmphasisRanges ranges = markRanges(cells, kzTable(c.table));
    EXPECT_EQ(marks(cells), c.marks) << c.text << " " << c.table;
    ASSERT_EQ(ranges.size(), c.ranges.size()) << c.text << " " << c.table;
    for (size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i].first, c.ranges[i].first) << c.text;
      EXPECT_EQ(ranges[i].last, c.ranges[i].last) << c.text;
      EXPECT_EQ(ranges[i].entry, c.ranges[i].entry) << c.text;
    }
  }
}

TEST(RangeMarking, AnEmptyTableMarksNothing) {
  std::vector<CharCell> cells = cellsOf("（あ）");
  EXPECT_TRUE(markRanges(cells, StyleTables()).empty());
  EXPECT_EQ(marks(cells), "...");
}

TEST(RangeMarking, EntryFields) {
  const StyleTables t = kzTable("（:）:-30:H:・:12");
  const EmphasisEntry e = emphasisEntryOf(t.entry(TableId::KZ, 0));
  EXPECT_EQ(e.start, 0x214A);
  EXPECT_EQ(e.end, 0x214B);
  EXPECT_EQ(e.percentage, -30);
  EXPECT_EQ(e.kind, 'H');
  EXPECT_EQ(e.mark, 0x2126);
  ASSERT_TRUE(e.colour.has_value());
  EXPECT_EQ(e.colour->ruleColour, 'C');
}

}  // namespace
}  // namespace kumi::engine
