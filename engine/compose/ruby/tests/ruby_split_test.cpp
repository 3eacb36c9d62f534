// The ruby table, its sizes and the split of a text into base text and
// readings, on internal text made from readable strings.
#include <gtest/gtest.h>

#include <string>

#include "engine/compose/breaking/tests/cell_text.h"
#include "engine/compose/ruby/ruby_size.h"
#include "engine/compose/ruby/ruby_split.h"
#include "engine/compose/ruby/ruby_table.h"
#include "engine/core/size_code.h"
#include "platform/base/cp932.h"

namespace kumi::engine {
namespace {

using testing::jisOf;
using testing::utf8Of;

std::string sjis(const std::string& utf8) { return platform::utf8ToCp932Lossy(utf8); }

// "RB  ", the flag and seven fields, each a character or blank ("＿"), then
// the end mark.
std::string rbDefinition(const std::string& flag, const std::string& utf8Chars) {
  std::string def = "RB  " + (flag + "    ").substr(0, 4);
  const std::string chars = sjis(utf8Chars);
  for (size_t i = 0; i + 1 < chars.size(); i += 2) {
    const std::string c = chars.substr(i, 2);
    def += c == sjis("＿") ? std::string("    ") : c + "  ";
  }
  return def + "FF";
}

TEST(RubyTable, IsActiveWhenItNamesARubyOpenCharacter) {
  struct Case {
    const char* name;
    std::string definition;  // empty: never defined
    bool active;
    bool shrink;
  };
  const Case cases[] = {
      {"never_defined", "", false, false},
      {"complete", rbDefinition("S", "【】（）＊・，"), true, true},
      {"no_flag", rbDefinition("", "【】（）＊・，"), true, false},
      {"no_groups", rbDefinition("", "＿＿（）＿＿＿"), true, false},  // mono ruby only
      {"no_ruby_open", rbDefinition("", "【】＿）＿＿＿"), false, false},
      {"defined_empty", "RB  FF", false, false},
      {"cut_after_group_open", "RB  S   " + sjis("【") + "  FF", false, false},
  };
  for (const Case& c : cases) {
    StyleTables tables;
    if (!c.definition.empty()) tables.define(c.definition);
    const std::optional<RubyTable> t = activeRubyTable(tables);
    EXPECT_EQ(t.has_value(), c.active) << c.name;
    if (t) {
      EXPECT_EQ(t->shrink, c.shrink) << c.name;
    }
  }
  StyleTables tables;
  tables.define(rbDefinition("", "＿＿（）＿＿＿"));
  EXPECT_EQ(activeRubyTable(tables)->groupOpen, 0) << "an empty field names no character";
}

TEST(RubySize, FollowsTheBaseSizeAndItsScales) {
  struct Case {
    int baseQ;  // 0: a size code the table lacks
    char lineScale;
    char acrossScale;
    int32_t baseAdvance, along, across;
    int rubyQ;
  };
  const Case cases[] = {
      {12, '0', '0', 48, 24, 24, 6},    {100, '0', '0', 400, 200, 200, 50}, {90, '0', '0', 360, 176, 176, 44},
      {62, '0', '0', 248, 112, 112, 28}, {56, '0', '0', 224, 112, 112, 28}, {15, '0', '0', 60, 28, 28, 7},
      {13, '0', '0', 52, 24, 24, 6},    {11, '0', '0', 44, 20, 20, 5},     {5, '0', '0', 20, 20, 20, 5},
      {0, '0', '0', 32, 32, 32, 0},
      // Along the line the scale shrinks both sizes; across, the other
      // scale sizes the reading's glyphs.
      {12, '2', '0', 38, 19, 24, 6},    {12, '0', '2', 48, 24, 19, 6},     {12, '5', '0', 24, 12, 24, 6},
      {12, '9', '0', 48, 24, 24, 6},
  };
  for (const Case& c : cases) {
    const uint8_t code = c.baseQ == 0 ? uint8_t{'x'} : sizeCodeOfQ(c.baseQ);
    const RubyMetrics m = rubyMetricsOf(code, c.lineScale, c.acrossScale);
    EXPECT_EQ(m.baseAdvance, c.baseAdvance) << c.baseQ << c.lineScale;
    EXPECT_EQ(m.along, c.along) << c.baseQ << c.lineScale;
    EXPECT_EQ(m.across, c.across) << c.baseQ << c.acrossScale;
    EXPECT_EQ(m.sizeCode, c.baseQ == 0 ? uint8_t{'x'} : sizeCodeOfQ(c.rubyQ)) << c.baseQ;
  }
}

InternalText textOf(const std::string& utf8) {
  InternalText t;
  intakeSjisText(sjis(utf8), false, t);
  return t;
}

std::string textString(const InternalText& t) {
  std::string out;
  for (size_t i = 0; t.units[i] != code::kEnd; ++i) out += utf8Of(t.units[i]);
  return out;
}

// The readings as "かん|[144]ふりがな": a group's width in brackets.
std::string readingsString(const RubySplit& s) {
  std::string out;
  for (const RubyReading& r : s.readings) {
    if (!out.empty()) out += '|';
    if (r.group) out += "[" + std::to_string(r.groupWidth(48)) + "]";
    for (size_t i = 0; i < r.length; ++i) out += utf8Of(r.units[i]);
  }
  return out;
}

RubyTable tableOf(const std::string& utf8Chars) {
  StyleTables tables;
  tables.define(rbDefinition("", utf8Chars));
  return *activeRubyTable(tables);
}

TEST(RubySplit, BaseTextKeepsTheMarkupAndLosesTheReadings) {
  struct Case {
    const char* text;
    const char* base;
    const char* readings;
  };
  const Case cases[] = {
      {"漢（かん）字（じ）", "漢（）字（）", "かん|じ"},
      {"【振仮名】（ふりがな）", "【振仮名】（）", "[144]ふりがな"},
      {"前【振仮名】（ふりがな）後（あと）", "前【振仮名】（）後（）", "[144]ふりがな|あと"},
      // The second marker counts half a base character, the third a quarter.
      {"【山・田，】（やまだ）", "【山・田，】（）", "[132]やまだ"},
      // Markup takes no part in a group's width; a new group restarts it.
      {"【振】仮（ふりか）", "【振】仮（）", "[96]ふりか"},
      {"【あ【いう】（いう）", "【あ【いう】（）", "[96]いう"},
      // A reading without its close ends with the text.
      {"漢（かん", "漢（", "かん"},
      {"漢（", "漢（", ""},
      // A reading at the very start has no base; it is still a reading.
      {"（かん）漢", "（）漢", "かん"},
      // A group-open character inside a reading is the reading's.
      {"漢（か【ん）", "漢（）", "か【ん"},
      {"漢（）字", "漢（）字", ""},
      {"", "", ""},
  };
  const RubyTable table = tableOf("【】（）＊・，");
  for (const Case& c : cases) {
    RubySplit s;
    splitRuby(textOf(c.text), table, s);
    EXPECT_EQ(textString(s.base), c.base) << c.text;
    EXPECT_EQ(readingsString(s), c.readings) << c.text;
  }
}

TEST(RubySplit, KeepsFortyReadingsOfTwentyCharacters) {
  const RubyTable table = tableOf("【】（）＊・，");
  std::string text;
  for (int i = 0; i < 45; ++i) text += "字（じ）";
  text += "長（あいうえおかきくけこさしすせそたちつてとなにぬねの）";
  RubySplit s;
  splitRuby(textOf(text), table, s);
  ASSERT_EQ(s.readings.size(), kMaxReadings);
  EXPECT_EQ(readingsString(s).substr(0, 7), "じ|じ");
  std::string base;
  for (int i = 0; i < 45; ++i) base += "字（）";
  EXPECT_EQ(textString(s.base), base + "長（）") << "readings past the fortieth still leave the base";

  RubySplit longOne;
  splitRuby(textOf("長（あいうえおかきくけこさしすせそたちつてとなにぬねの）"), table, longOne);
  EXPECT_EQ(readingsString(longOne), "あいうえおかきくけこさしすせそたちつてと");
}

TEST(RubySplit, WithoutGroupCharactersEveryReadingIsMono) {
  const RubyTable table = tableOf("＿＿（）＿＿＿");
  RubySplit s;
  splitRuby(textOf("【振仮名】（ふりがな）"), table, s);
  EXPECT_EQ(readingsString(s), "ふりがな");
  EXPECT_FALSE(s.readings[0].group);
}

TEST(RubySplit, ClassesMoveWithTheirCharacters) {
  const RubyTable table = tableOf("【】（）＊・，");
  RubySplit s;
  splitRuby(textOf("ab（えー）c"), table, s);
  EXPECT_EQ(std::string(s.base.classes.data(), 5), std::string("AAKKA"));
  EXPECT_EQ(s.base.classes[5], '\0');
}

}  // namespace
}  // namespace kumi::engine
