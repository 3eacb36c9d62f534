// demo2's page: its records for the tables, and what the tables do to the
// texts in the page file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/pagefile/page_file_reader.h"
#include "engine/tests/run_dir.h"
#include "samples/demo2/style_sample.h"
#include "testing/message_log.h"
#include "tools/skdump/skdump_format.h"

namespace kumi::samples::demo2 {
namespace {

using engine::testing::RunDirectory;
using kumi::testing::MessageLog;

TEST(Demo2Records, FieldsAreFourBytesOfShiftJis) {
  struct Case {
    TableRecord record;
    std::string bytes;
  };
  TableRecord kz = kzRecord();
  kz.setField(5, "L");
  kz.setField(6, "細");
  const Case cases[] = {
      {kzRecord(), "KZ  \x81\x69  \x81\x6a  70  H   \x81\x45  FF  "},
      {kz, "KZ  \x81\x69  \x81\x6a  70  L   \x8d\xd7  FF  "},
      {rbRecord(), "RB      \x81\x79  \x81\x7a  \x81\x69  \x81\x6a  \x81\xa3  \x81\xa4  \x81\xa5  FF  "},
      {emptyTable("KZ"), "KZ  FF  "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record.bytes(), c.bytes);
  // PD: eleven characters with their percentages; HT: two runs of ten fields.
  EXPECT_EQ(pdRecord().bytes().size(), 24u * 4);
  EXPECT_EQ(pdRecord().bytes().substr(84), "\x81\x60  300 FF  ");  // ～ at 300 per cent
  EXPECT_EQ(htRecord().bytes().size(), 22u * 4);
}

struct Page {
  std::vector<std::string> dump;
  std::string messages;
};

Page runSample() {
  RunDirectory dir("demo2_sample");
  dir.writeWinprm(dir.windowsPath());
  MessageLog log;
  client::CallSet set;
  runStyleSample(set);
  Page page;
  page.messages = log.text();
  pagefile::PageFileContents contents;
  EXPECT_TRUE(pagefile::readPageFile(dir.skDat().string(), contents));
  for (const auto& r : contents.records) page.dump.push_back(tools::formatRecord(r));
  return page;
}

std::vector<std::string> linesAt(const std::vector<std::string>& dump, int y) {
  std::vector<std::string> out;
  const std::string at = " y=" + std::to_string(y) + " ";
  for (const std::string& l : dump) {
    if (l.compare(5, 3, "CHR") == 0 && l.find(at) != std::string::npos) out.push_back(l);
  }
  return out;
}

// Every record is well formed (no boundary message) and the page is one page.
TEST(Demo2Sample, DefinesItsTablesWithoutAWordAndSetsOnePage) {
  const Page page = runSample();
  EXPECT_EQ(page.messages, "");
  ASSERT_FALSE(page.dump.empty());
  for (const std::string& l : page.dump) EXPECT_EQ(l.substr(0, 4), "0001") << l;
}

// PD gives the paired delimiters no room: none of them reaches the page file.
TEST(Demo2Sample, PairedDelimitersTakeNoRoom) {
  const Page page = runSample();
  for (const char* mark : {"\"（\"", "\"）\"", "\"【\"", "\"】\"", "\"＜\"", "\"＞\"", "\"｛\"", "\"｝\""}) {
    for (const std::string& l : page.dump) EXPECT_EQ(l.find(mark), std::string::npos) << l;
  }
  // The heading of the first line, at Q28 from x 500.
  const auto heading = linesAt(page.dump, 500);
  ASSERT_EQ(heading.size(), 15u);
  EXPECT_NE(heading[0].find("x=500 \"［\""), std::string::npos) << heading[0];
  EXPECT_NE(heading[1].find("x=612 \"Ｐ\""), std::string::npos) << heading[1];
}

// The five KZ lines show what their texts announce, on the twelve characters
// between "（" and "）" (which themselves take no room) and nowhere else.
TEST(Demo2Sample, EachKzLineShowsTheEmphasisItAnnounces) {
  const Page page = runSample();
  struct Line {
    int y;
    const char* style;  // the glyphs' style byte
    const char* kind;
  };
  const Line lines[] = {{1700, "H", "dots"}, {1900, "L", "underline"}, {2100, "K", "heavy"},
                        {2300, "I", "italic"}, {2500, "M", "strike-through"}};
  for (const Line& l : lines) {
    std::vector<std::string> styles;
    for (const std::string& c : linesAt(page.dump, l.y)) styles.push_back(c.substr(c.rfind(" style=") + 7));
    ASSERT_GT(styles.size(), 12u) << l.kind;
    EXPECT_EQ(std::count(styles.begin(), styles.begin() + 12, l.style), 12) << l.kind;
    EXPECT_EQ(std::count(styles.begin() + 12, styles.end(), "-"),
              static_cast<long>(styles.size()) - 12)
        << l.kind;
  }
  // The marks and lines themselves: a dot above each of the twelve, a line
  // under each, two thin lines through each.
  EXPECT_EQ(linesAt(page.dump, 1622).size(), 12u);
  const auto rulesAt = [&](int low, int high) {
    return std::count_if(page.dump.begin(), page.dump.end(), [&](const std::string& r) {
      if (r.compare(5, 2, "K1") != 0) return false;
      const int y = std::stoi(r.substr(r.find("y1=") + 3));
      return y >= low && y < high;
    });
  };
  EXPECT_EQ(rulesAt(1700, 2100), 12);
  EXPECT_EQ(rulesAt(2500, 2700), 24);
  EXPECT_EQ(rulesAt(2100, 2500), 0);  // heavy and italic are glyph styles
}

// RB: each reading stands one ruby size (56 units at Q14) above the line of
// its base, every reading glyph inside the advance of one base glyph, so no
// reading reaches over a neighbour's room.
TEST(Demo2Sample, ReadingsStandAboveTheirOwnBases) {
  const Page page = runSample();
  struct Glyph {
    int y, x;
  };
  const auto field = [](const std::string& l, const char* name) {
    return std::stoi(l.substr(l.find(name) + std::string(name).size()));
  };
  std::vector<Glyph> bases, readings;
  for (const std::string& l : page.dump) {
    if (l.compare(5, 3, "CHR") != 0) continue;
    const int y = field(l, " y=");
    if (y < 600 || y > 1200) continue;  // the address lines and their readings
    (l.find("size=Q14") != std::string::npos ? readings : bases).push_back({y, field(l, " x=")});
  }
  ASSERT_EQ(bases.size(), 15u);
  ASSERT_EQ(readings.size(), 24u);
  for (const Glyph& r : readings) {
    const bool over = std::any_of(bases.begin(), bases.end(), [&](const Glyph& b) {
      return b.y == r.y + 56 && b.x <= r.x && r.x + 56 <= b.x + 112;
    });
    EXPECT_TRUE(over) << "reading glyph at y=" << r.y << " x=" << r.x;
  }
}

// HT: the runs inside ｛｝ and ＜＞ are set at Q12 in a line of Q28; the first
// run moves to the foot of the line, the second (baseline flag 1) keeps the
// line's top. Digit mode 3 sets the digits at half width.
TEST(Demo2Sample, AttributeRunsChangeTheSizeInsideTheirMarks) {
  const Page page = runSample();
  std::string second;  // "character size@y" of the HT text's second line
  for (const std::string& l : page.dump) {
    const size_t y = l.find(" y=");
    const size_t q = l.find(" size=");
    const size_t open = l.find('"');
    if (l.compare(5, 3, "CHR") != 0 || y == std::string::npos || q == std::string::npos) continue;
    const int at = std::stoi(l.substr(y + 3));
    if (at < 3100) continue;
    const std::string character = l.substr(open + 1, l.find('"', open + 1) - open - 1);
    second += character + l.substr(q + 6, 3) + "@" + std::to_string(at) + " ";
  }
  EXPECT_EQ(second,
            "ＣQ28@3124 ＯQ28@3124 2Q12@3188 3Q12@3188 4Q12@3188 5Q12@3188 2Q28@3124 3Q28@3124 "
            "4Q28@3124 5Q28@3124 二Q28@3124 ＣQ28@3124 ＯQ28@3124 5Q12@3124 6Q12@3124 7Q12@3124 "
            "8Q12@3124 5Q28@3124 6Q28@3124 7Q28@3124 8Q28@3124 9Q28@3124 0Q28@3124 ");
}

}  // namespace
}  // namespace kumi::samples::demo2
