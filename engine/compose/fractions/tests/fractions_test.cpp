// Fractions: their layout, and whole calls through Engine::call checked on
// the sk.dat they write (case format in engine/tests/compose_cases.h). A
// half-width digit is written as one byte, which the dump puts right after
// its X: "944,725" is the digit 5 at X 72.
#include "engine/compose/fractions/fractions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tests/compose_cases.h"

namespace kumi::engine {
namespace {

using testing::check;

// Trigger ～, numerator ５００, denominator １０００; a BU entry is thirteen
// fields: trigger, five numerator fields, a spare, five denominator fields,
// a spare (spares given as _).
const std::string kBu = "BU=～:５:０:０:::_:１:０:０:０::_";

TEST(Fractions, LayoutByHeightCode) {
  struct Row {
    char heightScale;
    int32_t half;  // (a / 2) * scale, towards zero
  };
  // a = 112 (Q28): 56 * 0.9 = 50.4 gives 50.
  const Row rows[] = {{'0', 56}, {'1', 50}, {'2', 44}, {'3', 39}, {'4', 33}, {'5', 28}, {'9', 56}, {' ', 56}};
  for (const Row& r : rows) {
    const FractionLayout at = fractionLayout(1000, 100, 112, 112, r.heightScale);
    EXPECT_EQ(at.numeratorY, 1000 - r.half) << r.heightScale;
    EXPECT_EQ(at.denominatorY, 1000 + r.half) << r.heightScale;
    EXPECT_EQ(at.barY, 1000 + r.half + 2) << r.heightScale;
  }
  // Positions wrap as the records' integers do, never overflow.
  EXPECT_EQ(fractionLayout(INT32_MIN, 0, 48, 48, '0').numeratorY, INT32_MAX - 23);
}

struct OwnedCase {
  std::string text, options, records, results;
};

void checkAll(const std::vector<OwnedCase>& cases) {
  for (const OwnedCase& c : cases) check({c.text.c_str(), c.options.c_str(), c.records.c_str(), c.results.c_str()});
}

TEST(Fractions, SetInTheTriggersRoom) {
  checkAll({
      // Q28: numerator top 56 above the trigger's top, the bar 58 below it,
      // the denominator from 56 below; each part centred on the trigger's
      // 112 units (digits half-width), the wider ones overhanging evenly.
      // The trigger writes nothing and the cursor passes it.
      {"～", "q=28 pitch=120 " + kBu,
       "944,725 944,1280 944,1840 K1:1058,100,212,0,1,O,Y 1056,441 1056,1000 1056,1560 1056,2120",
       "P=112 D=1 X=1000 Y=212"},
      // Height code 2: the parts move 56 * 0.8 = 44 up and down.
      {"～", "q=28 pitch=120 hs=2 " + kBu,
       "956,725 956,1280 956,1840 K1:1046,100,212,0,1,O,Y 1044,441 1044,1000 1044,1560 1044,2120",
       "P=112 D=1 X=1000 Y=212"},
      // Between characters: what follows goes on after the trigger's advance.
      {"Ａ～Ｂ", kBu,
       "1000,100Ａ 976,1365 976,1600 976,1840 K1:1026,148,196,0,1,O,Y 1024,1241 1024,1480 1024,1720 1024,1960"
       " 1000,196Ｂ",
       "P=144 D=1 X=1000 Y=244"},
      // A lone digit part is full-width whatever came before the trigger (a
      // half-width a here): the parts' units are not given the outer text's
      // classes.
      {"a～", "BU=～:１:::::_:２:::::_", "1000,100a 976,124１ K1:1026,124,172,0,1,O,Y 1024,124２",
       "P=72 D=1 X=1000 Y=172"},
      // A trigger inside a part is written as itself, not as a fraction.
      {"～", "BU=～:～:１::::_:２:::::_", "976,88～ 976,124１ K1:1026,100,148,0,1,O,Y 1024,100２",
       "P=48 D=1 X=1000 Y=148"},
      // In a flow over pages the parts go on the page the trigger is on.
      {"ＡＢ～Ｃ", "kind=V0 counter=1 len=96 extent=100 " + kBu,
       "1000,100Ａ 1000,148Ｂ [0002] 976,885 976,1120 976,1360 K1:1026,100,148,0,1,O,Y 1024,761 1024,1000"
       " 1024,1240 1024,1480 1000,148Ｃ",
       "P=192 D=2 X=1000 Y=196"},
  });
}

TEST(Fractions, NotSetWhenMeasuringOrVertical) {
  checkAll({
      {"Ａ～Ｂ", "cmd=N " + kBu, "", "P=144 D=1 X=1000 Y=244"},
      // Vertical setting writes the trigger as a character.
      {"Ａ～Ｂ", "kind=J0 x=3000 " + kBu, "1000,2952Ａ 1048,2952～/T 1096,2952Ｂ", "P=144 D=1 X=1144 Y=3000"},
  });
}

// Inside an emphasis range a fraction's parts are texts of their own (no
// style); an underline runs on under the trigger's room, and no mark goes
// where the numerator stands. The range goes on after the fraction.
TEST(Fractions, InsideAnEmphasisRange) {
  struct StyledCase {
    std::string options, records;
  };
  const std::string hidden = "PD=（:0,）:0 ";
  const StyledCase cases[] = {
      {hidden + "KZ=（:）:70:L:細:5 " + kBu,
       "1000,100Ａ 1000,148強#L K2:1,5,Y K1:1044,148,196,0,1,O,Y"
       " 976,1845 976,2080 976,2320 K1:1026,196,244,0,1,O,Y 1024,1721 1024,1960 1024,2200 1024,2440"
       " K2:1,5,Y K1:1044,196,244,0,1,O,Y 1000,244調#L K2:1,5,Y K1:1044,244,292,0,1,O,Y 1000,292Ｂ"},
      {hidden + "KZ=（:）:70:H:・:5 " + kBu,
       "1000,100Ａ 1000,148強#H 967,148・#X@05"
       " 976,1845 976,2080 976,2320 K1:1026,196,244,0,1,O,Y 1024,1721 1024,1960 1024,2200 1024,2440"
       " 1000,244調#H 967,244・#X@05 1000,292Ｂ"},
  };
  for (const StyledCase& c : cases) {
    testing::MessageLog log;
    testing::ComposeRun run("fractions_emphasis");
    run.compose("Ａ（強～調）Ｂ", c.options);
    EXPECT_EQ(run.records({.styles = true}), c.records) << c.options;
    EXPECT_EQ(testing::resultsOf(run.engine()), "P=240 D=1 X=1000 Y=340") << c.options;
  }
}

// Every character a trigger whose parts hold triggers again: the parts set
// them as characters, so the work stays one level deep.
TEST(Fractions, TriggersEverywhereStayOneLevelDeep) {
  testing::MessageLog log;
  testing::ComposeRun run("fractions_many");
  std::string text;
  for (int i = 0; i < 999; ++i) text += "～";
  run.compose(text, "len=48000 BU=～:～:～:～:～:～:_:～:～:～:～:～:_");
  const std::string records = run.records();
  // Per trigger: five numerator glyphs, the bar, five denominator glyphs.
  size_t bars = 0;
  for (size_t at = records.find("K1:"); at != std::string::npos; at = records.find("K1:", at + 1)) ++bars;
  EXPECT_EQ(bars, 999u);
  EXPECT_EQ(run.engine().nestingDepth(), 0);
}

}  // namespace
}  // namespace kumi::engine
