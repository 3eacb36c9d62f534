/*
 * Checks how StyleTables turns definition lines into stored entries: a two-letter table name and
 * two blanks, then data in four-byte fields up to an "FF" or 0xFF end mark. The tests cover lookup
 * through find, contains and findByField, the 0xFF fill after stored data, boundary and capacity
 * errors in DefineOutcome that still keep what was stored, and TA also writing TB.
 */
#include <gtest/gtest.h>

#include "engine/tables/style_tables.h"

namespace kumi::engine {
namespace {

constexpr Unit kOpenParen = 0x214A;  // （

TEST(StyleTables, AllEmptyAtStart) {
  StyleTables t;
  for (const TableSpec& s : kTableSpecs) EXPECT_TRUE(t.isEmpty(s.id)) << s.name;
}

TEST(StyleTables, PdEntryIsFoundAndRedefiningEmptyClearsIt) {
  StyleTables t;
  // One entry: a code field, then the number field "0", which fieldNumber(e, 1) reads.
  const DefineOutcome o = t.define("PD  \x81\x69  0   FF");
  EXPECT_TRUE(o.matched);
  EXPECT_FALSE(o.boundaryError);
  ASSERT_EQ(t.entryCount(TableId::PD), 1u);
  const auto e = t.find(TableId::PD, kOpenParen);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(fieldNumber(*e, 1), 0);
  // A definition that holds only the end mark empties the table.
  t.define("PD  FF");
  EXPECT_TRUE(t.isEmpty(TableId::PD));
  EXPECT_FALSE(t.find(TableId::PD, kOpenParen).has_value());
}

// find() answers from the index the tables keep: the earliest of equal
// codes, as a scan from the start finds it, for every code there is; and a
// copy of the tables answers the same.
TEST(StyleTables, FindIsTheFirstEntryOfACodeByScan) {
  StyleTables t;
  // The first and third entries share a code, so find must give 10, the earlier one, not 30.
  t.define("PD  \x81\x69  10  \x81\x6a  20  \x81\x69  30  \x81\x6d  40  A   50  FF");
  ASSERT_EQ(t.entryCount(TableId::PD), 5u);
  EXPECT_EQ(fieldNumber(*t.find(TableId::PD, kOpenParen), 1), 10);
  EXPECT_EQ(fieldNumber(*t.find(TableId::PD, 0x214B), 1), 20);  // ）
  EXPECT_FALSE(t.contains(TableId::PD, 0x214C));                // 〔, beside them
  const StyleTables copy = t;
  // Every 16-bit code is checked on both the original and the copy, so the copy must answer the
  // same lookups as a scan.
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto u = static_cast<Unit>(code);
    const auto scanned = t.findByField(TableId::PD, 0, u);
    for (const StyleTables* tables : {static_cast<const StyleTables*>(&t), &copy}) {
      const auto found = tables->find(TableId::PD, u);
      ASSERT_EQ(found.has_value(), scanned.has_value()) << code;
      if (found) {
        EXPECT_EQ(fieldNumber(*found, 1), fieldNumber(*scanned, 1)) << code;
      }
    }
  }
  // Clearing after the loop checks that the lookup stops answering for the cleared code.
  t.define("PD  FF");
  EXPECT_FALSE(t.contains(TableId::PD, kOpenParen));
}

TEST(StyleTables, EndMarksAndFieldConversion) {
  struct Case { const char* name; std::string text; size_t stored; };
  // stored is the count of bytes kept; for example "ff_pair" keeps one four-byte entry, so
  // entryCount is 1 and bytes 4 to 11 read 0xFF.
  const Case cases[] = {
      {"ff_pair", "GT  \x81\x41  ff", 4},
      {"byte_ff", "GT  \x81\x41  \xff" "GARBAGE", 4},
      {"no_mark", "GT  \x81\x41  \x81\x42  ", 8},
      {"empty", "GT  FF", 0},
      {"byte_ff_after_lead_byte", "GT  \x81\x41  \x81\x42 \x82\xff" "GARBAGE", 8},
  };
  for (const Case& c : cases) {
    StyleTables t;
    t.define(c.text);
    EXPECT_EQ(t.entryCount(TableId::GT), c.stored / 4) << c.name;
    const auto st = t.storage(TableId::GT);
    // Eight bytes past the data must read 0xFF, so the text after a mark, such as "GARBAGE", is
    // never stored.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(st[c.stored + i], 0xFF) << c.name;
  }
  StyleTables t;
  t.define("KZ  \x81\x69  \x81\x6A  70  H   \x81\x45      " "FF");
  const Entry e = t.entry(TableId::KZ, 0);
  EXPECT_EQ(fieldCode(e, 0), 0x214A);
  EXPECT_EQ(fieldNumber(e, 2), 70);
  // The walk turns the first four blanks it meets into NULs, byte by byte, so
  // the blank colour field after "・" reads as an empty code.
  EXPECT_EQ(fieldCode(e, 5), 0);
  EXPECT_EQ(fieldText(e, 4).substr(2), std::string_view("\0\0", 2));
}

TEST(StyleTables, BoundaryErrorStillStores) {
  StyleTables t;
  // 83 data bytes after the name: not a multiple of four.
  const std::string ht = "HT  " + std::string(83, '1') + "FF";
  // The odd length is reported, yet the table still holds data.
  const DefineOutcome o = t.define(ht);
  EXPECT_TRUE(o.matched);
  EXPECT_TRUE(o.boundaryError);
  EXPECT_EQ(o.tableName, "HT");
  EXPECT_FALSE(t.isEmpty(TableId::HT));
}

TEST(StyleTables, OverCapacityKeepsWhatFitsAndReports) {
  StyleTables t;
  std::string ga = "GA  ";
  // Each GA entry is five four-byte fields, 20 bytes; of the 25 offered, only 21 are stored, and
  // boundaryError is set.
  for (int i = 0; i < 25; ++i) ga += "\x82\x60  M   12  0   0   ";  // 21 fit
  const DefineOutcome o = t.define(ga + "FF");
  EXPECT_TRUE(o.boundaryError);
  EXPECT_EQ(t.entryCount(TableId::GA), 21u);
}

TEST(StyleTables, UnknownNameIsNotATable) {
  StyleTables t;
  // A name that no spec lists is not matched.
  const DefineOutcome o = t.define("XY  hello");
  EXPECT_FALSE(o.matched);
}

TEST(StyleTables, TaDefinesTbToo) {
  StyleTables t;
  t.define("TB  S   100 500 FF");
  // TA's entry "K 200 900" replaces TB's "S 100 500" as well.
  t.define("TA  K   200 900 FF");
  const Entry tb = t.entryAt(TableId::TB, 0);
  EXPECT_EQ(fieldText(tb, 0).substr(0, 1), "K");
  EXPECT_EQ(fieldNumber(tb, 1), 200);
  EXPECT_EQ(fieldNumber(tb, 2), 900);
  EXPECT_EQ(fieldNumber(t.entryAt(TableId::TA, 0), 1), 200);
}

TEST(StyleTables, LinesBeyondTheDefinitionReadAsStartZero) {
  StyleTables t;
  t.define("TB  S   100 500 S   100 600 FF");
  // The shorter redefinition leaves entry 1 on its end mark, which reads as 0.
  t.define("TB  S   300 700 FF");
  EXPECT_EQ(fieldNumber(t.entryAt(TableId::TB, 0), 1), 300);
  EXPECT_EQ(fieldNumber(t.entryAt(TableId::TB, 1), 1), 0);  // end mark reads as no number
  EXPECT_EQ(fieldNumber(t.entryAt(TableId::TB, 2), 1), 0);  // reset to "0000"
  // An index far past the table gives an empty entry.
  EXPECT_TRUE(t.entryAt(TableId::TB, 5000).empty());
}

TEST(StyleTables, LeadByteCutByTheEndMarkStaysInBounds) {
  StyleTables t;
  // Five bytes: the name, two blanks and a lone lead byte with no second byte; define reports a
  // boundary error.
  const DefineOutcome o = t.define(std::string("GT  \x82", 5));
  EXPECT_TRUE(o.matched);
  EXPECT_TRUE(o.boundaryError);
}

}  // namespace
}  // namespace kumi::engine
