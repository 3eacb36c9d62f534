// Whole compositions with emphasis ranges through Engine::call, checked on
// the page file they write (case format in engine/tests/compose_cases.h,
// with each record's style and colour: "#H" the style, "@05" the colour).
//
// Horizontal cases set Q12 (48 units) from X 100 on a line whose glyphs
// stand at Y 1000; vertical ones set Q12 columns from the right edge X 1000
// down from Y 100, their glyphs at X 952.
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/compose_cases.h"

namespace kumi::engine {
namespace {

using testing::Case;
using testing::ComposeRun;
using testing::MessageLog;
using testing::resultsOf;

void checkStyled(const Case& c, const std::string& base = "") {
  MessageLog log;
  ComposeRun run("emphasis_e2e");
  run.compose(c.text, base + c.options);
  const std::string results = resultsOf(run.engine());
  EXPECT_EQ(run.records({false, true}), c.records) << c.text << "; " << c.options;
  EXPECT_EQ(results, c.results) << c.text << "; " << c.options;
}

constexpr const char* kColumn = "kind=J0 x=1000 y=100 ";

// Brackets that open and close a range and take no room, as clients set them.
#define HIDDEN "PD=（:0,）:0 "

TEST(EmphasisE2E, MarksInHorizontalSetting) {
  const Case cases[] = {
      // 70 % of the glyph size (33) above each character, in the entry's colour
      // and style X; the brackets carry no style.
      {"（強調）", "KZ=（:）:70:H:・:5",
       "1000,100（ 1000,148強#H 967,148・#X@05 1000,196調#H 967,196・#X@05 1000,244）", "P=192 D=1 X=1000 Y=292"},
      {"（強調）", "KZ=（:）:70:C:・:12", "1000,100（ 1000,148強#C 967,148・#X@12 1000,196調#C 967,196・#X@12 1000,244）",
       "P=192 D=1 X=1000 Y=292"},
      // No valid colour: the mark takes the character's own.
      {"（強）", "counter=3 KZ=（:）:50:0:●:", "1000,100（@3 1000,148強#0@3 976,148●#X@3 1000,196）@3",
       "P=144 D=1 X=1000 Y=244"},
      {"（強）", "counter=3 KZ=（:）:50:0:●:17", "1000,100（@3 1000,148強#0@3 976,148●#X@3 1000,196）@3",
       "P=144 D=1 X=1000 Y=244"},
      // A half-width character's mark moves left by half its advance; an
      // ideographic space gets none.
      {"（a　b）", HIDDEN "KZ=（:）:100:P:・:2",
       "1000,100a#P 952,88・#X@02 1000,124　#P 1000,172b#P 952,160・#X@02", "P=96 D=1 X=1000 Y=196"},
      // The comma mark moves a quarter advance right and a third of the line up.
      {"（強）", HIDDEN "KZ=（:）:100:H:、:1", "1000,100強#H 936,112、#X@01", "P=48 D=1 X=1000 Y=148"},
      // An empty mark field sets no mark.
      {"（強）", HIDDEN "KZ=（:）:100:H::1", "1000,100強#H", "P=48 D=1 X=1000 Y=148"},
      // Inside an HT run of Q8 glyphs: above the smaller glyph, by its own size.
      {"Ａ＜（強）＞", "HT=＜:＞:1:8:M:0:8:0:0:0 KZ=（:）:70:H:・:1",
       "1000,100Ａ 1016,148＜ 1016,180（ 1016,212強#H 994,212・#X@01 1016,244） 1000,276＞",
       "P=224 D=1 X=1000 Y=324"},
  };
  for (const Case& c : cases) checkStyled(c);
}

TEST(EmphasisE2E, LinesInHorizontalSetting) {
  const Case cases[] = {
      // Kind L is no kind of the table: an underline 4 above the glyph
      // bottom, two joined segments, the last ending at its own advance.
      {"（強調）", "KZ=（:）:70:L:細:5",
       "1000,100（ 1000,148強#L K2:1,5,Y K1:1044,148,196,0,1,O,Y 1000,196調#L K2:1,5,Y K1:1044,196,244,0,1,O,Y "
       "1000,244）",
       "P=192 D=1 X=1000 Y=292"},
      // One line through the glyph (5/8 em), the weight from the mark.
      {"（強調）", HIDDEN "KZ=（:）:0:2:太:10",
       "1000,100強#2 K2:1,A,Y K1:1030,100,148,0,1,A,Y 1000,148調#2 K2:1,A,Y K1:1030,148,196,0,1,A,Y",
       "P=96 D=1 X=1000 Y=196"},
      // Two lines at 4.5/8 and 5/8 em; no valid colour draws them in colour 1.
      {"（強）", HIDDEN "KZ=（:）:0:3:中:",
       "1000,100強#3 K2:1,1,Y K1:1027,100,148,0,1,N,Y K2:1,1,Y K1:1030,100,148,0,1,N,Y", "P=48 D=1 X=1000 Y=148"},
      // Every weight of the mark table; a mark that names none draws the thin rule.
      {"（強）", HIDDEN "KZ=（:）:0:4:破:9", "1000,100強#4 K2:1,9,Y K1:1044,100,148,0,1,2,Y", "P=48 D=1 X=1000 Y=148"},
      {"（強）", HIDDEN "KZ=（:）:0:4:点:16", "1000,100強#4 K2:1,G,Y K1:1044,100,148,0,1,3,Y", "P=48 D=1 X=1000 Y=148"},
      {"（強）", HIDDEN "KZ=（:）:0:4:一:1", "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,4,Y", "P=48 D=1 X=1000 Y=148"},
      {"（強）", HIDDEN "KZ=（:）:0:4:二:1", "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,5,Y", "P=48 D=1 X=1000 Y=148"},
      {"（強）", HIDDEN "KZ=（:）:0:4:・:1", "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,O,Y", "P=48 D=1 X=1000 Y=148"},
      // A justified line: the segment runs over the gap to the next glyph,
      // the last ends with the glyph.
      {"（強調）", HIDDEN "align=K len=400 KZ=（:）:0:U:細:1",
       "1000,100強#U K2:1,1,Y K1:1044,100,452,0,1,O,Y 1000,452調#U K2:1,1,Y K1:1044,452,500,0,1,O,Y",
       "P=96 D=1 X=1000 Y=804"},
      // Broken over two lines: each line's part ends with its last glyph.
      {"（強調文字）", HIDDEN "len=96 KZ=（:）:0:2:細:1",
       "1000,100強#2 K2:1,1,Y K1:1030,100,148,0,1,O,Y 1000,148調#2 K2:1,1,Y K1:1030,148,196,0,1,O,Y "
       "1080,100文#2 K2:1,1,Y K1:1110,100,148,0,1,O,Y 1080,148字#2 K2:1,1,Y K1:1110,148,196,0,1,O,Y",
       "P=192 D=2 X=1080 Y=196"},
      // ... and in a justified line that breaks inside the range, the first
      // line's part stops at its last glyph, not after the gap that follows it.
      {"（強調文字）", HIDDEN "align=K len=120 KZ=（:）:0:2:細:1",
       "1000,100強#2 K2:1,1,Y K1:1030,100,172,0,1,O,Y 1000,172調#2 K2:1,1,Y K1:1030,172,220,0,1,O,Y "
       "1080,100文#2 K2:1,1,Y K1:1110,100,172,0,1,O,Y 1080,172字#2 K2:1,1,Y K1:1110,172,220,0,1,O,Y",
       "P=192 D=2 X=1080 Y=244"},
      // Inside an HT run of Q8 glyphs: through the smaller glyph, by its own height.
      {"Ａ＜（強調）＞", "HT=＜:＞:1:8:M:0:8:0:0:0 KZ=（:）:0:2:太:1",
       "1000,100Ａ 1016,148＜ 1016,180（ 1016,212強#2 K2:1,1,Y K1:1036,212,244,0,1,A,Y 1016,244調#2 K2:1,1,Y "
       "K1:1036,244,276,0,1,A,Y 1016,276） 1000,308＞",
       "P=256 D=1 X=1000 Y=356"},
      // A proportional bracket inside the range: the line stays level (by the
      // glyph's height, not its half advance) and runs under the room the
      // bracket takes, not under the glyph drawn half a glyph to its left.
      {"〔強（〕", "PD=〔:0,〕:0,（:50 KZ=〔:〕:0:4:細:1",
       "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,O,Y 1000,124（#4 K2:1,1,Y K1:1044,148,172,0,1,O,Y",
       "P=72 D=1 X=1000 Y=172"},
  };
  for (const Case& c : cases) checkStyled(c);
}

TEST(EmphasisE2E, RangesAndStyles) {
  const Case cases[] = {
      // Style only: the kind on each character, no extra record.
      {"（強調）", "KZ=（:）:70:K:・:5", "1000,100（ 1000,148強#K 1000,196調#K 1000,244）", "P=192 D=1 X=1000 Y=292"},
      // A start without an end runs to the text's end.
      {"Ａ（強調", "KZ=（:）:0:L:細:1",
       "1000,100Ａ 1000,148（ 1000,196強#L K2:1,1,Y K1:1044,196,244,0,1,O,Y 1000,244調#L K2:1,1,Y "
       "K1:1044,244,292,0,1,O,Y",
       "P=192 D=1 X=1000 Y=292"},
      // The first matching entries in table order; the range is decorated by
      // the entry whose end character closed it, styled by the one that opened it.
      {"（強］", "PD=（:0,）:0,［:0,］:0 KZ=（:）:0:K:・:1,［:］:0:4:細:2",
       "1000,100強#K K2:1,2,Y K1:1044,100,148,0,1,O,Y", "P=48 D=1 X=1000 Y=148"},
      {"（強）", HIDDEN "KZ=（:）:0:K:・:1,（:）:0:4:細:2", "1000,100強#K", "P=48 D=1 X=1000 Y=148"},
      // One character as start and end; a start inside a range is one of its cells.
      {"＊強＊弱＊調＊", "PD=＊:0 KZ=＊:＊:0:K::1", "1000,100強#K 1000,148弱 1000,196調#K", "P=144 D=1 X=1000 Y=244"},
      {"（強（調）弱", HIDDEN "KZ=（:）:0:K::1", "1000,100強#K 1000,148調#K 1000,196弱", "P=144 D=1 X=1000 Y=244"},
      // A range with no cells writes nothing; an end with no start is an ordinary character.
      {"（）強", HIDDEN "KZ=（:）:0:4:細:1", "1000,100強", "P=48 D=1 X=1000 Y=148"},
      {"強）", "KZ=（:）:0:4:細:1", "1000,100強 1000,148）", "P=96 D=1 X=1000 Y=196"},
      // Bordered: a K2 with the entry's colour and the mark's line type
      // before each character (horizontal setting only).
      {"（強調）", HIDDEN "KZ=（:）:0:Y:太:5", "K2:5,5,A 1000,100強#Y K2:5,5,A 1000,148調#Y", "P=96 D=1 X=1000 Y=196"},
      {"（強）", HIDDEN "KZ=（:）:0:Y::", "K2:1,1,O 1000,100強#Y", "P=48 D=1 X=1000 Y=148"},
  };
  for (const Case& c : cases) checkStyled(c);
}

TEST(EmphasisE2E, VerticalSetting) {
  const Case cases[] = {
      // Marks: right by 70 % of the column size, upright, in the character's
      // style and colour.
      {"（あい）", HIDDEN "KZ=（:）:70:H:・:5", "100,952あ#H 100,985・#H 148,952い#H 148,985・#H",
       "P=96 D=1 X=196 Y=1000"},
      // Kind C: marks in horizontal setting, a side line in vertical (2 in
      // from the column's right edge).
      {"（あい）", HIDDEN "KZ=（:）:70:C:細:5",
       "100,952あ#C K2:1,5,T K1:100,998,148,0,1,O,T 148,952い#C K2:1,5,T K1:148,998,196,0,1,O,T",
       "P=96 D=1 X=196 Y=1000"},
      // One line down the middle, two lines either side of it.
      {"（あ）", HIDDEN "KZ=（:）:0:2:太:1", "100,952あ#2 K2:1,1,T K1:100,976,148,0,1,A,T", "P=48 D=1 X=148 Y=1000"},
      {"（あ）", HIDDEN "KZ=（:）:0:3:太:1",
       "100,952あ#3 K2:1,1,T K1:100,974,148,0,1,A,T K2:1,1,T K1:100,977,148,0,1,A,T", "P=48 D=1 X=148 Y=1000"},
      // A line is where the composer put it, with or without font selection.
      {"（あ）", HIDDEN "cmd=B KZ=（:）:0:2:太:1", "100,952あ#2 K2:1,1,T K1:100,976,148,0,1,A,T",
       "P=48 D=1 X=148 Y=1000"},
      // Kind Y: bordered glyphs with no K2 before them in a column, and a
      // side line (Y is no style-only kind there).
      {"（あ）", HIDDEN "KZ=（:）:0:Y:太:5", "100,952あ#Y K2:1,5,T K1:100,998,148,0,1,A,T", "P=48 D=1 X=148 Y=1000"},
      // The kind is the cells' style before placement: half-width characters
      // of a kind-V range are not paired side by side.
      {"（12）", HIDDEN "KZ=（:）:0:V::1", "100,9521#V 124,9522#V", "P=48 D=1 X=148 Y=1000"},
      {"（12）", HIDDEN "KZ=（:）:0:K::1", "100,9521#K 100,9762#K", "P=48 D=1 X=148 Y=1000"},
      // Broken over a column: each column's part ends with its last glyph.
      {"（あいうえ）", HIDDEN "len=96 KZ=（:）:0:2:細:1",
       "100,952あ#2 K2:1,1,T K1:100,976,148,0,1,O,T 148,952い#2 K2:1,1,T K1:148,976,196,0,1,O,T "
       "100,872う#2 K2:1,1,T K1:100,896,148,0,1,O,T 148,872え#2 K2:1,1,T K1:148,896,196,0,1,O,T",
       "P=192 D=2 X=196 Y=920"},
      // A justified column: the line runs over the gap.
      {"（あい）", HIDDEN "align=K len=400 KZ=（:）:0:4:細:1",
       "100,952あ#4 K2:1,1,T K1:100,998,452,0,1,O,T 452,952い#4 K2:1,1,T K1:452,998,500,0,1,O,T",
       "P=96 D=1 X=804 Y=1000"},
  };
  for (const Case& c : cases) checkStyled(c, kColumn);
}

// Text given as JIS units (two ASCII bytes each): （ 強 half-em space 調 ）.
TEST(EmphasisE2E, ALineRunsOnUnderASpacingCode) {
  checkStyled({"!J6/,UD4!K", "tcode=J PD=（:0,）:0 KZ=（:）:0:4:細:1",
               "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,O,Y K2:1,1,Y K1:1044,148,172,0,1,O,Y 1000,172調#4 K2:1,1,Y "
               "K1:1044,172,220,0,1,O,Y",
               "P=120 D=1 X=1000 Y=220"});
}

// A DB character gets no mark of its own glyphs, but the line runs on under it.
TEST(EmphasisE2E, ALineRunsOnUnderADoubleGlyph) {
  checkStyled({"（強Ｘ調）", HIDDEN "cmd=B DB=ＸＹ555_Ｚ555_ KZ=（:）:0:4:細:1",
               "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,O,Y 1000,148Ｙ#4 1000,148Ｚ#4 K2:1,1,Y "
               "K1:1044,148,196,0,1,O,Y 1000,196調#4 K2:1,1,Y K1:1044,196,244,0,1,O,Y",
               "P=144 D=1 X=1000 Y=244"});
  checkStyled({"（強Ｘ）", HIDDEN "cmd=B DB=ＸＹ555_Ｚ555_ KZ=（:）:70:H:・:1",
               "1000,100強#H 967,100・#X@01 1000,148Ｙ#H 1000,148Ｚ#H", "P=96 D=1 X=1000 Y=196"});
}

TEST(EmphasisE2E, ARangeCrossesATierAndAPage) {
  // U0: the second line of the range goes on in the next tier, 300 to the right.
  checkStyled({"（強調文字）", HIDDEN "kind=U0 len=96 extent=100 c1=300 KZ=（:）:0:4:細:1",
               "1000,100強#4 K2:1,1,Y K1:1044,100,148,0,1,O,Y 1000,148調#4 K2:1,1,Y K1:1044,148,196,0,1,O,Y "
               "1000,400文#4 K2:1,1,Y K1:1044,400,448,0,1,O,Y 1000,448字#4 K2:1,1,Y K1:1044,448,496,0,1,O,Y",
               "P=192 D=2 X=1000 Y=496"});
  // V0 with one tier a page: the rules of the second line carry the next
  // page's name (the tier counter 0 is the records' colour too).
  MessageLog log;
  ComposeRun run("emphasis_e2e_v0");
  run.compose("Ａ", "kind=V0 counter=1 len=96 extent=100");  // latches one tier a page
  run.compose("（強調）", HIDDEN "kind=V0 counter=0 len=48 extent=100 KZ=（:）:0:4:細:1");
  EXPECT_EQ(run.records({false, true}),
            "1000,100Ａ 1000,100強#4@0 K2:1,1,Y K1:1044,100,148,0,1,O,Y [0002] 1000,100調#4@0 K2:1,1,Y "
            "K1:1044,100,148,0,1,O,Y");
}

}  // namespace
}  // namespace kumi::engine
