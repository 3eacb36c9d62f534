#include "engine/compose/names/name_patterns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/base/cp932.h"

namespace kumi::engine {
namespace {

// Internal text from UTF-8 full-width characters; '_' stands for the half-em
// space, which has no character of its own.
InternalText textOf(const std::string& utf8) {
  InternalText t;
  t.clear();
  const std::string s = platform::utf8ToCp932(utf8).value();
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    if (s[i] == '_') {
      t.units[n] = code::kHalfEmSpace;
      t.classes[n] = 'K';
      ++i;
      continue;
    }
    t.units[n] = sjisToJis(static_cast<uint16_t>(static_cast<uint8_t>(s[i]) << 8 | static_cast<uint8_t>(s[i + 1])));
    t.classes[n] = 'K';
    i += 2;
  }
  return t;
}

std::string utf8Of(const InternalText& t) {
  std::string out;
  for (size_t i = 0; i < t.length(); ++i) {
    if (t.units[i] == code::kHalfEmSpace) {
      out += '_';
      continue;
    }
    const uint16_t sjis = jisToSjis(t.units[i]);
    const char bytes[2] = {static_cast<char>(sjis >> 8), static_cast<char>(sjis & 0xFF)};
    out += platform::cp932ToUtf8Lossy(std::string_view(bytes, 2));
  }
  return out;
}

std::string keyOf(const std::string& utf8) {
  const InternalText t = textOf(utf8);
  const NameKey k = nameKey({t.units.data(), t.length()});
  return {k.data(), k.size()};
}

std::string spread(int cells, const std::string& utf8) {
  InternalText t = textOf(utf8);
  applyNamePattern(cells, t);
  return utf8Of(t);
}

TEST(NamePatterns, KindsWithCells) {
  const struct { const char* kind; int cells; } cases[] = {
      {"B5", 5}, {"B6", 6}, {"B7", 7}, {"B2", 0}, {"B8", 0}, {"A5", 0}, {"b5", 0}, {"J0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(nameCellsOf({c.kind[0], c.kind[1]}), c.cells) << c.kind;
}

TEST(NamePatterns, KeyFromTheFirstTenUnits) {
  const struct { const char* text; const char* key; } cases[] = {
      {"", "0000000000"},
      {"甲", "1000000000"},
      {"甲　乙", "1010000000"},
      {"　甲", "0100000000"},
      {"甲乙　　", "1100000000"},  // trailing spaces read as the end
      {"甲_乙", "1110000000"},      // a half-em space counts as a character
      {"甲乙丙丁戊己庚辛壬癸子", "1111111111"},
      {"甲乙丙丁戊己庚辛壬　子", "1111111110"},  // units past the tenth do not count
  };
  for (const auto& c : cases) EXPECT_EQ(keyOf(c.text), c.key) << c.text;
}

TEST(NamePatterns, LimitIsTheUnitAfterTheLongestName) {
  const struct { int cells; const char* text; bool within; } cases[] = {
      {5, "甲乙丙丁戊己", true},
      {5, "甲乙丙丁戊己庚", false},
      {5, "甲乙丙丁戊己　庚", true},
      {6, "甲乙丙丁戊己庚", true},
      {6, "甲乙丙丁戊己庚辛", false},
      {6, "甲乙丙丁戊己庚　辛", true},
      {7, "甲乙丙丁戊己庚辛", true},
      {7, "甲乙丙丁戊己庚辛壬", false},
      {7, "甲乙丙丁戊己庚辛　", true},
      {7, "", true},
  };
  for (const auto& c : cases) {
    const InternalText t = textOf(c.text);
    EXPECT_EQ(nameWithinLimit(c.cells, {t.units.data(), t.length()}), c.within) << c.cells << " " << c.text;
  }
}

// One name per row of a table: the name that gives the row's key and what
// it becomes. Every row of the table must appear once.
struct Spread {
  const char* name;
  const char* spread;
};

void checkTable(int cells, const std::vector<Spread>& cases) {
  std::set<std::string> keys;
  for (const Spread& c : cases) {
    EXPECT_EQ(spread(cells, c.name), c.spread) << "B" << cells << " " << c.name;
    keys.insert(keyOf(c.name));
  }
  std::set<std::string> rows;
  for (const NamePattern& row : namePatternTable(cells)) rows.insert(std::string(row.key));
  EXPECT_EQ(rows.size(), namePatternTable(cells).size()) << "a key twice in B" << cells;
  EXPECT_EQ(keys, rows) << "B" << cells;
}

TEST(NamePatterns, FiveCells) {
  checkTable(5, {
      {"甲", "甲"},
      {"甲　乙", "甲　　　乙"},
      {"甲　乙丙", "甲　　乙丙"},
      {"甲　乙丙丁", "甲　乙丙丁"},
      {"甲乙丙丁戊", "甲乙丙丁戊"},
      {"甲乙", "甲乙"},
      {"甲乙　丙", "甲乙　　丙"},
      {"甲乙　丙丁", "甲乙　丙丁"},
      {"甲乙丙", "甲乙丙"},
      {"甲乙丙　丁", "甲乙丙　丁"},
      {"甲乙丙丁", "甲乙丙丁"},
  });
}

TEST(NamePatterns, SixCells) {
  checkTable(6, {
      {"甲", "甲"},
      {"甲　乙", "甲　　　　乙"},
      {"甲　乙丙", "甲　　乙　丙"},
      {"甲　乙丙丁", "甲　　乙丙丁"},
      {"甲　乙丙丁戊", "甲　乙丙丁戊"},
      {"甲　乙丙丁戊己", "甲乙丙丁戊己"},
      {"甲乙", "甲　乙"},
      {"甲乙　丙", "甲　乙　　丙"},
      {"甲乙　丙丁", "甲_乙　丙_丁"},
      {"甲乙　丙丁戊", "甲乙　丙丁戊"},
      {"甲乙丙", "甲乙丙"},
      {"甲乙丙　丁", "甲乙丙　　丁"},
      {"甲乙丙　丁戊", "甲乙丙　丁戊"},
      {"甲乙丙丁", "甲乙丙丁"},
  });
}

TEST(NamePatterns, SevenCells) {
  checkTable(7, {
      {"甲", "甲"},
      {"甲　乙", "甲　　　　　乙"},
      {"甲　乙丙", "甲　　　乙　丙"},
      {"甲　乙丙丁", "甲　　　乙丙丁"},
      {"甲　乙丙丁戊", "甲　　乙丙丁戊"},
      {"甲　乙丙丁戊己", "甲　乙丙丁戊己"},
      {"甲乙", "甲　乙"},
      {"甲乙　丙", "甲　乙　　　丙"},
      {"甲乙　丙丁", "甲　乙　丙　丁"},
      {"甲乙　丙丁戊", "甲　乙　丙丁戊"},
      {"甲乙　丙丁戊己", "甲　乙丙丁戊己"},
      {"甲乙丙", "甲乙丙"},
      {"甲乙丙　丁", "甲乙丙　　　丁"},
      {"甲乙丙　丁戊", "甲乙丙　丁　戊"},
      {"甲乙丙　丁戊己", "甲乙丙　丁戊己"},
      {"甲乙丙丁　戊", "甲乙丙丁　　戊"},
      {"甲乙丙丁　戊己", "甲乙丙丁　戊己"},
      {"甲乙丙丁戊　己", "甲乙丙丁戊　己"},
  });
}

// Keys no table lists, over-limit names and long names.
TEST(NamePatterns, NamesOutsideTheTables) {
  const struct { int cells; const char* name; const char* spread; } cases[] = {
      // Not in the table: the name loses its spaces and gains none.
      {7, "　甲乙", "甲乙"},
      {7, "甲　　乙", "甲乙"},
      {5, "甲乙丙丁戊己　庚", "甲乙丙丁戊己庚"},
      {6, "甲乙丙丁　戊", "甲乙丙丁戊"},
      // Trailing spaces read as the end, so the key is the short name's.
      {5, "甲　乙　　", "甲　　　乙"},
      // Over the limit: set as given, spaces and all.
      {5, "甲乙丙　丁戊己", "甲乙丙　丁戊己"},
      {7, "甲乙丙丁戊己庚辛壬", "甲乙丙丁戊己庚辛壬"},
      // Characters past the pattern's ten positions are kept.
      {7, "甲乙丙丁戊己庚辛　壬癸子丑寅卯辰", "甲乙丙丁戊己庚辛壬癸子丑寅卯辰"},
      {5, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(spread(c.cells, c.name), c.spread) << "B" << c.cells << " " << c.name;
}

TEST(NamePatterns, OnlyNameKindsAreRewritten) {
  InternalText t = textOf("甲　乙");
  EXPECT_FALSE(applyNamePattern(2, t));
  EXPECT_EQ(utf8Of(t), "甲　乙");
  EXPECT_TRUE(applyNamePattern(5, t));
}

// Half-width characters keep their class where the pattern moves them; the
// spaces put in are full-width.
TEST(NamePatterns, ClassesMoveWithTheirCharacters) {
  InternalText t = textOf("甲乙　丙丁");
  t.classes[1] = 'A';
  t.classes[4] = 'A';
  ASSERT_TRUE(applyNamePattern(6, t));
  EXPECT_EQ(utf8Of(t), "甲_乙　丙_丁");
  EXPECT_EQ(std::string(t.classes.data(), 7), "KKAKKKA");
}

// A text as long as it can be whose key puts in five spaces: the walk stays
// in the text's room and loses no character.
TEST(NamePatterns, LongestTextStaysInItsRoom) {
  InternalText t;
  t.clear();
  for (size_t i = 0; i < kMaxUnits; ++i) t.units[i] = 0x3021 + static_cast<Unit>(i % 64);
  for (size_t i : {1, 3, 4, 5, 6, 7, 8, 9}) t.units[i] = code::kIdeographicSpace;  // 1010000000
  ASSERT_TRUE(applyNamePattern(7, t));
  ASSERT_EQ(t.length(), kMaxUnits - 8 + 5);
  EXPECT_EQ(t.units[6], 0x3021 + 2);
  EXPECT_EQ(t.units[kMaxUnits - 4], 0x3021 + (kMaxUnits - 1) % 64);
}

}  // namespace
}  // namespace kumi::engine
