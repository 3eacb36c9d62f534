// The decoration tables by kind, the line weights of the mark kanji and the
// colour conversion, checked against their tables row by row.
#include <gtest/gtest.h>

#include <string>

#include "engine/compose/emphasis/emphasis.h"

namespace kumi::engine {
namespace {

// One letter per decoration: m marks, 1 one line, 2 two lines, u underline
// (horizontal), s side line (vertical), - none.
char letterOf(const Decoration& d) {
  if (d.kind == DecorationKind::Marks) return 'm';
  if (d.kind == DecorationKind::None) return '-';
  if (d.anchor == LineAnchor::ColumnEdge) return 's';
  if (d.lineCount == 2) return '2';
  return d.lines[0].em32 == 32 ? 'u' : '1';
}

TEST(DecorationTables, ByKind) {
  struct Row {
    const char* kinds;
    char horizontal;
    char vertical;
  };
  const Row rows[] = {
      {"0", 'm', 'm'}, {"1", 'u', 'm'}, {"a", 'u', 'm'}, {"b", 'u', 'm'}, {"h", 'u', 'm'}, {"i", 'u', 'm'},
      {"H", 'm', 'm'}, {"C", 'm', 's'}, {"P", 'm', 's'},
      {"2", '1', '1'}, {"c", 'u', '1'}, {"j", 'u', '1'}, {"A", '1', '1'}, {"E", '1', 's'}, {"R", '1', 's'},
      {"3", '2', '2'}, {"d", 'u', '2'}, {"k", 'u', '2'}, {"M", '2', '2'}, {"F", '2', 's'}, {"T", '2', 's'},
      {"4", 'u', 's'}, {"e", 'u', 's'}, {"l", 'u', 's'}, {"G", 'u', 's'}, {"U", 'u', 's'},
      {"L", 'u', 's'}, {"B", 'u', 's'}, {"x", 'u', 's'}, {"\x01", 'u', 's'},
      {"5", '-', '-'}, {"6", '-', '-'}, {"7", '-', '-'}, {"O", '-', '-'}, {"S", '-', '-'}, {"N", '-', '-'},
      {"W", '-', '-'}, {"K", '-', '-'}, {"I", '-', '-'}, {"V", '-', '-'},
      {"J", '-', 's'}, {"Z", '-', 's'}, {"Y", '-', 's'},
      {"f", 'u', '-'}, {"g", 'u', '-'}, {"m", 'u', '-'}, {"n", 'u', '-'},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(letterOf(decorationOf(r.kinds[0], false)), r.horizontal) << "kind " << r.kinds;
    EXPECT_EQ(letterOf(decorationOf(r.kinds[0], true)), r.vertical) << "kind " << r.kinds;
  }
  // A NUL kind (an empty field) is a kind the tables do not list.
  EXPECT_EQ(letterOf(decorationOf('\0', false)), 'u');
  EXPECT_EQ(letterOf(decorationOf('\0', true)), 's');
}

TEST(DecorationTables, LineOffsets) {
  const Decoration two = decorationOf('3', false);
  EXPECT_EQ(two.lines[0].em32, 18);  // 4.5/8
  EXPECT_EQ(two.lines[1].em32, 20);  // 5/8
  const Decoration under = decorationOf('4', false);
  EXPECT_EQ(under.lines[0].em32, 32);
  EXPECT_EQ(under.lines[0].units, -4);
  const Decoration vtwo = decorationOf('3', true);
  EXPECT_EQ(vtwo.lines[0].em32, 15);  // 3.75/8
  EXPECT_EQ(vtwo.lines[1].em32, 17);  // 4.25/8
  EXPECT_EQ(decorationOf('2', true).lines[0].em32, 16);
  EXPECT_EQ(decorationOf('4', true).lines[0].units, -2);
}

TEST(DecorationTables, LineWeightsOfTheMarks) {
  struct Row {
    Unit mark;
    char lineType;
  };
  const Row rows[] = {{0x4240, 'A'}, {0x4366, 'N'}, {0x3A59, 'O'}, {0x474B, '2'},
                      {0x4540, '3'}, {0x306C, '4'}, {0x4673, '5'}};  // 太 中 細 破 点 一 二
  for (const Row& r : rows) EXPECT_EQ(lineTypeOfMark(r.mark), r.lineType) << std::hex << r.mark;
  EXPECT_FALSE(lineTypeOfMark(0x2126).has_value());  // ・
  EXPECT_FALSE(lineTypeOfMark(0).has_value());
}

TEST(DecorationTables, Colours) {
  struct Row {
    int32_t n;
    char rule;
    const char* digits;
  };
  const Row rows[] = {{1, '1', "01"}, {9, '9', "09"}, {10, 'A', "10"}, {16, 'G', "16"}};
  for (const Row& r : rows) {
    const std::optional<EntryColour> c = colourOfNumber(r.n);
    ASSERT_TRUE(c.has_value()) << r.n;
    EXPECT_EQ(c->ruleColour, r.rule) << r.n;
    EXPECT_EQ(std::string(c->digits.data(), 2), r.digits) << r.n;
  }
  for (int32_t n : {0, 17, -1, 99}) EXPECT_FALSE(colourOfNumber(n).has_value()) << n;
}

}  // namespace
}  // namespace kumi::engine
