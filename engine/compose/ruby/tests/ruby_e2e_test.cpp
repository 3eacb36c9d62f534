// Whole ruby compositions through Engine::call, checked on the page file
// (case format in engine/tests/compose_cases.h): base records first, then
// each reading's, in text order.
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/compose_cases.h"

namespace kumi::engine {
namespace {

using testing::Case;
using testing::check;
using testing::ComposeRun;
using testing::MessageLog;
using testing::resultsOf;

// Groups in 【】, readings in （）, the markup taking no room; ・ and ， are
// the half and quarter markers.
#define RB " RB=:【:】:（:）:＊:・:， PD=【:0,】:0,（:0,）:0"
#define RB_SHRINK " RB=S:【:】:（:）:＊:・:， PD=【:0,】:0,（:0,）:0"

TEST(RubyE2E, Horizontal) {
  const Case cases[] = {
      // Q12 base, Q6 (24 units) readings one ruby size above the line,
      // justified over the base advance; a lone reading character centred.
      {"漢（かん）", RB, "1000,100漢 976,100か 976,124ん", "P=48 D=1 X=1000 Y=148"},
      {"字（じ）", RB, "1000,100字 976,112じ", "P=48 D=1 X=1000 Y=148"},
      {"漢（かん）", "q=24" RB, "1000,100漢 952,100か 952,148ん", "P=96 D=1 X=1000 Y=196"},
      // A group: the reading inset a quarter ruby at both ends (6 + 132 + 6).
      {"【振仮名】（ふりがな）", RB, "1000,100振 1000,148仮 1000,196名 976,106ふ 976,142り 976,178が 976,214な",
       "P=144 D=1 X=1000 Y=244"},
      // The half marker counts half a base character: the group is 120.
      {"【山・田】（やまだ）", " RB=:【:】:（:）:＊:・:， PD=【:0,】:0,（:0,）:0,・:50",
       "1000,100山 1000,148・ 1000,172田 976,106や 976,148ま 976,190だ", "P=120 D=1 X=1000 Y=220"},
      // Measuring: the base alone.
      {"漢（かん）", "cmd=N" RB, "", "P=48 D=1 X=1000 Y=148"},
      // A reading without its close ends with the text; one without a base is dropped.
      {"漢（かん", RB, "1000,100漢 976,100か 976,124ん", "P=48 D=1 X=1000 Y=148"},
      {"（かん）漢", RB, "1000,100漢", "P=48 D=1 X=1000 Y=148"},
      // Readings longer than their base overhang both sides on one line.
      {"承（うけたまわ）", RB, "1000,100承 976,64う 976,88け 976,112た 976,136ま 976,160わ",
       "P=48 D=1 X=1000 Y=148"},
      {"【林檎】（りんごのき）", RB, "1000,100林 1000,148檎 976,88り 976,112ん 976,136ご 976,160の 976,184き",
       "P=96 D=1 X=1000 Y=196"},
      // In a justified line a group's reading spans the group as spread
      // (gaps of 24): 250 to 430 over 244 to 436.
      {"ＡＢ【振仮名】（ふりがな）ＣＤ", "align=K len=480" RB,
       "1000,100Ａ 1000,172Ｂ 1000,244振 1000,316仮 1000,388名 1000,460Ｃ 1000,532Ｄ 976,250ふ 976,302り 976,354が "
       "976,406な",
       "P=336 D=1 X=1000 Y=604"},
      {"漢（かん）字（じ）ＡＢＣＤＥ", "align=K len=480" RB,
       "1000,100漢 1000,172字 1000,244Ａ 1000,316Ｂ 1000,388Ｃ 1000,460Ｄ 1000,532Ｅ 976,100か 976,124ん 976,184じ",
       "P=336 D=1 X=1000 Y=604"},
      // A base moved to the next line takes its reading along; a group whose
      // open mark stays at the end of the line above is read from its first
      // character.
      {"ＡＢＣ漢（かん）", "len=144" RB, "1000,100Ａ 1000,148Ｂ 1000,196Ｃ 1080,100漢 1056,100か 1056,124ん",
       "P=192 D=2 X=1080 Y=148"},
      {"ＡＢＣ【振仮】（ふり）", "len=144" RB, "1000,100Ａ 1000,148Ｂ 1000,196Ｃ 1080,100振 1080,148仮 1056,106ふ 1056,166り",
       "P=240 D=2 X=1080 Y=196"},
      // A group broken over two lines keeps its reading on its first line,
      // running past the line's end; kept together as a DS...DE group it
      // moves to the next line whole.
      {"前【振仮名】（ふりがな）", "len=144" RB,
       "1000,100前 1000,148振 1000,196仮 1080,100名 976,154ふ 976,190り 976,226が 976,262な", "P=192 D=2 X=1080 Y=148"},
      {"前【振仮名】（ふりがな）", "len=144 keep=2 DS=【 DE=】" RB,
       "1000,100前 1080,100振 1080,148仮 1080,196名 1056,106ふ 1056,142り 1056,178が 1056,214な",
       "P=192 D=2 X=1080 Y=244"},
      // Over pages: the reading goes on its base's page.
      {"ＡＢＣＤ漢（かん）", "kind=V0 counter=1 len=96 extent=100" RB,
       "1000,100Ａ 1000,148Ｂ [0002] 1000,100Ｃ 1000,148Ｄ [0003] 1000,100漢 976,100か 976,124ん",
       "P=240 D=3 X=1000 Y=148"},
      // Space removal Y is off: the space opening line 2 stays.
      {"ＡＢ　漢（かん）", "len=96 trim=Y" RB, "1000,100Ａ 1000,148Ｂ 1080,100　 1080,148漢 1056,148か 1056,172ん",
       "P=192 D=2 X=1080 Y=196"},
      // Condensed to 80 %: the base advance and the reading narrow, the
      // reading stays one glyph height above.
      {"漢（かん）", "ws=2" RB, "1000,100漢 976,100か 976,119ん", "P=38 D=1 X=1000 Y=138"},
      // A TB line format places the base line; its reading follows the base.
      {"ＡＢ（かん）", "TB=B:200:240" RB, "1000,200Ａ 1000,248Ｂ 976,248か 976,272ん", "P=96 D=1 X=1000 Y=296"},
      // Without RB the markup is text like any other.
      {"漢（かん）", "PD=（:0,）:0", "1000,100漢 1000,148か 1000,196ん", "P=144 D=1 X=1000 Y=244"},
  };
  for (const Case& c : cases) check(c, "ruby_e2e");
}

TEST(RubyE2E, Vertical) {
  const Case cases[] = {
      // The reading's column, 24 wide, stands right of the base column.
      {"漢（かん）", "kind=J0 x=3000" RB, "1000,2952漢 1000,3000か 1024,3000ん", "P=48 D=1 X=1048 Y=3000"},
      // A group's reading spreads over the whole group, uninset.
      {"【振仮名】（ふりがな）", "kind=J0 x=3000" RB,
       "1000,2952振 1048,2952仮 1096,2952名 1000,3000ふ 1040,3000り 1080,3000が 1120,3000な", "P=144 D=1 X=1144 Y=3000"},
      // A justified column spreads the group and its reading with it.
      {"ＡＢ【振仮名】（ふりがな）ＣＤ", "kind=J0 x=3000 align=K len=480" RB,
       "1000,2952Ａ 1072,2952Ｂ 1144,2952振 1216,2952仮 1288,2952名 1360,2952Ｃ 1432,2952Ｄ 1144,3000ふ 1200,3000り "
       "1256,3000が 1312,3000な",
       "P=336 D=1 X=1504 Y=3000"},
      // Columns are never reduced: a long reading overhangs its base.
      {"承（うけたまわ）", "kind=J0 x=3000" RB_SHRINK,
       "1000,2952承 964,3000う 988,3000け 1012,3000た 1036,3000ま 1060,3000わ", "P=48 D=1 X=1048 Y=3000"},
      // A TA column format places the base column; its reading follows it.
      {"ＡＢ（かん）", "kind=J0 x=3000 TA=B:1200:240" RB, "1200,2952Ａ 1248,2952Ｂ 1248,3000か 1272,3000ん",
       "P=96 D=1 X=1296 Y=3000"},
      // Over pages, vertically.
      {"ＡＢＣＤ漢（かん）", "kind=JV x=3000 counter=1 len=96 extent=100" RB,
       "1000,2952Ａ 1048,2952Ｂ [0002] 1000,2952Ｃ 1048,2952Ｄ [0003] 1000,2952漢 1000,3000か 1024,3000ん",
       "P=240 D=3 X=1048 Y=3000"},
      // In the second column the reading sits between the columns.
      {"ＡＢＣ漢（かん）", "kind=J0 x=3000 len=144" RB,
       "1000,2952Ａ 1048,2952Ｂ 1096,2952Ｃ 1000,2872漢 1000,2920か 1024,2920ん", "P=192 D=2 X=1048 Y=2920"},
  };
  for (const Case& c : cases) check(c, "ruby_e2e");
}

// Shrinking (flag S): a reading wider than its line is condensed and stepped
// down until it fits one line; records show width codes ("~3" is 70 %).
TEST(RubyE2E, ShrinkToFit) {
  const Case cases[] = {
      {"鰯（いわし）", RB_SHRINK, "1000,100鰯 976,100い~3 976,116わ~3 976,132し~3", "P=48 D=1 X=1000 Y=148"},
      {"【林檎】（りんごのき）", RB_SHRINK,
       "1000,100林 1000,148檎 976,100り~2 976,120ん~2 976,139ご~2 976,158の~2 976,177き~2", "P=96 D=1 X=1000 Y=196"},
      // Too long even at Q5 and 70 %: kept at its size, overhanging.
      {"承（うけたまわ）", RB_SHRINK, "1000,100承 976,64う 976,88け 976,112た 976,136ま 976,160わ",
       "P=48 D=1 X=1000 Y=148"},
      {"漢（かん）", RB_SHRINK, "1000,100漢 976,100か 976,124ん", "P=48 D=1 X=1000 Y=148"},
      // The base itself reduced to 90 % to fit one line: its reading
      // follows the sizes it was set in.
      {"漢（かん）ＡＢＣＤＥＦＧＨＩＪ", "sdown=S c2=1 c3=2" RB,
       "1000,100漢~1 1000,143Ａ~1 1000,186Ｂ~1 1000,229Ｃ~1 1000,272Ｄ~1 1000,315Ｅ~1 1000,358Ｆ~1 1000,401Ｇ~1 "
       "1000,444Ｈ~1 1000,487Ｉ~1 1000,530Ｊ~1 976,100か~1 976,122ん~1",
       "P=473 D=1 X=1000 Y=573"},
  };
  for (const Case& c : cases) {
    MessageLog log;
    ComposeRun run("ruby_e2e_shrink");
    run.compose(c.text, c.options);
    const std::string results = resultsOf(run.engine());
    EXPECT_EQ(run.records({.widthCodes = true}), c.records) << c.text << "; " << c.options;
    EXPECT_EQ(results, c.results) << c.text << "; " << c.options;
  }
}

// Forty readings are set; further ones are dropped, their bases are not.
TEST(RubyE2E, FortyReadingsAtMost) {
  MessageLog log;
  ComposeRun run("ruby_e2e_forty");
  std::string text;
  for (int i = 0; i < 45; ++i) text += "字（じ）";
  run.compose(text, "len=2400" RB);
  const std::string records = run.records();
  size_t base = 0;
  size_t readings = 0;
  for (size_t at = records.find("字"); at != std::string::npos; at = records.find("字", at + 1)) ++base;
  for (size_t at = records.find("じ"); at != std::string::npos; at = records.find("じ", at + 1)) ++readings;
  EXPECT_EQ(base, 45u);
  EXPECT_EQ(readings, 40u);
}

// The call record is the caller's again after a ruby call, but for the page
// and tier its flow reached; a first V0 call latches as one without ruby does.
TEST(RubyE2E, LeavesTheCallAsTheCallerGaveItButForItsFlow) {
  MessageLog log;
  ComposeRun run("ruby_e2e_record");
  run.compose("ＡＢＣＤ漢（かん）", "kind=V0 counter=1 len=96 extent=100 trim=Y" RB);
  const CallRecord& r = run.engine().record();
  EXPECT_EQ(std::string(r.pageName.data(), 4), "0003");
  EXPECT_EQ(r.spaceTrim, 'Y');
  EXPECT_EQ(r.rubyOpen[0], ' ');
  EXPECT_EQ(r.textCodeFlag, ' ');
  EXPECT_TRUE(run.engine().flow().horizontal.latched);
  EXPECT_EQ(run.engine().flow().horizontal.tiersPerPage, 1);
}

}  // namespace
}  // namespace kumi::engine
