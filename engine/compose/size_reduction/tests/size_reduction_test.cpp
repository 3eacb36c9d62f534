// Size reduction: the order of the search, whole calls through Engine::call
// checked on the sk.dat they write (case format in
// engine/tests/compose_cases.h, width codes shown as ~n), and the property
// that a reduced call writes what one plain call at its sizes writes.
#include "engine/compose/size_reduction/size_reduction.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/size_code.h"
#include "engine/tests/compose_cases.h"
#include "engine/tests/record_capture.h"

namespace kumi::engine {
namespace {

using testing::ComposeRun;
using testing::MessageLog;
using testing::resultsOf;

constexpr uint8_t kQ12 = 0xC1;
constexpr uint8_t kQ11 = 0xBF;
constexpr uint8_t kQ10 = 0xBD;

std::string tryText(const ReducedSizes& s) {
  return std::to_string(qOfSizeCode(s.placeSizeCode)) + "/" + s.widthScale;
}

struct SearchCase {
  const char* name;
  ReducedSizes start;
  int32_t maxSizeSteps;
  std::vector<std::string> fitting;  // the tries that fit ("Q/width")
  std::vector<std::string> tries;    // in the order made
  std::string chosen;
};

TEST(SizeReductionSearch, TriesWidthStepsThenSizeSteps) {
  const SearchCase cases[] = {
      {"fits at once", {kQ12, kQ12, '0'}, 2, {"12/0"}, {"12/0"}, "12/0"},
      {"90 % fits", {kQ12, kQ12, '0'}, 2, {"12/1"}, {"12/0", "12/1"}, "12/1"},
      {"a size step at the starting width", {kQ12, kQ12, '0'}, 2, {"11/0"},
       {"12/0", "12/1", "12/2", "12/3", "11/0"}, "11/0"},
      {"a size step and two width steps", {kQ12, kQ12, '0'}, 4, {"11/2", "10/0"},
       {"12/0", "12/1", "12/2", "12/3", "11/0", "11/1", "11/2"}, "11/2"},
      {"none fits: the starting values", {kQ12, kQ12, '0'}, 2, {"9/0"},
       {"12/0", "12/1", "12/2", "12/3", "11/0", "11/1", "11/2", "11/3", "10/0", "10/1", "10/2", "10/3"}, "12/0"},
      {"from 90 %", {kQ12, kQ12, '1'}, 1, {}, {"12/1", "12/2", "12/3", "11/1", "11/2", "11/3"}, "12/1"},
      {"a width code that cannot step", {kQ12, kQ12, '4'}, 2, {}, {"12/4", "11/4", "10/4"}, "12/4"},
      {"no size steps", {kQ12, kQ12, '0'}, 0, {}, {"12/0", "12/1", "12/2", "12/3"}, "12/0"},
      {"negative size steps", {kQ12, kQ12, '0'}, -3, {}, {"12/0", "12/1", "12/2", "12/3"}, "12/0"},
      {"the list ends at Q5", {0xB5, 0xB5, '3'}, 9, {}, {"6/3", "5/3"}, "6/3"},
      {"a size the list lacks takes no step", {'4', '4', '3'}, 9, {}, {"0/3"}, "0/3"},
  };
  for (const SearchCase& c : cases) {
    std::vector<std::string> tries;
    const ReducedSizes chosen = findReducedSizes(c.start, 1, c.maxSizeSteps, [&](const ReducedSizes& s) {
      tries.push_back(tryText(s));
      const bool fits = std::find(c.fitting.begin(), c.fitting.end(), tries.back()) != c.fitting.end();
      return std::optional<int32_t>(fits ? 1 : 2);
    });
    EXPECT_EQ(tries, c.tries) << c.name;
    EXPECT_EQ(tryText(chosen), c.chosen) << c.name;
  }
}

TEST(SizeReductionSearch, StepsFromThePlaceSizeAndSetsBoth) {
  std::vector<std::string> tries;
  const ReducedSizes chosen = findReducedSizes({0xD9, kQ12, '3'}, 1, 1, [&](const ReducedSizes& s) {
    tries.push_back(std::to_string(qOfSizeCode(s.charSizeCode)) + "," + tryText(s));
    return std::optional<int32_t>(s.charSizeCode == kQ11 ? 1 : 5);
  });
  EXPECT_EQ(tries, (std::vector<std::string>{"24,12/3", "11,11/3"}));
  EXPECT_EQ(chosen.charSizeCode, kQ11);
  EXPECT_EQ(chosen.placeSizeCode, kQ11);
}

TEST(SizeReductionSearch, AnUnmeasurableTryEndsWithTheStartingValues) {
  int calls = 0;
  const ReducedSizes chosen = findReducedSizes({kQ12, kQ12, '0'}, 1, 4, [&](const ReducedSizes& s) {
    ++calls;
    return s.widthScale == '2' ? std::nullopt : std::optional<int32_t>(3);
  });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(tryText(chosen), "12/0");
}

TEST(SizeReductionSearch, NextSmallerSize) {
  EXPECT_EQ(nextSmallerSize('K'), 'J');
  EXPECT_EQ(nextSmallerSize('A'), 0xD9);  // Q28 to Q24
  EXPECT_EQ(nextSmallerSize(0xC7), 0xC5);  // Q15 to Q14
  EXPECT_EQ(nextSmallerSize(kQ11), kQ10);
  EXPECT_EQ(nextSmallerSize(0xB3), std::nullopt);  // Q5 ends the list
  EXPECT_EQ(nextSmallerSize('4'), std::nullopt);
  EXPECT_EQ(nextSmallerSize(0xC2), std::nullopt);  // between two codes
}

struct Case {
  const char* text;
  const char* options;
  const char* records;  // with width codes
  const char* results;
};

void check(const Case& c) {
  MessageLog log;
  ComposeRun run("size_reduction_e2e");
  run.compose(c.text, c.options);
  const std::string results = resultsOf(run.engine());
  EXPECT_EQ(run.records({.widthCodes = true}), c.records) << c.text << "; " << c.options;
  EXPECT_EQ(results, c.results) << c.text << "; " << c.options;
}

TEST(SizeReduction, Compositions) {
  const Case cases[] = {
      // Fits at once: composed once more, sizes unchanged.
      {"ＡＢＣ", "sdown=S c2=1 c3=2", "1000,100Ａ 1000,148Ｂ 1000,196Ｃ", "P=144 D=1 X=1000 Y=244"},
      // Five Q12 characters in 220 units: 90 % (43 units each) fits.
      {"ＡＢＣＤＥ", "sdown=S c2=1 c3=2 len=220",
       "1000,100Ａ~1 1000,143Ｂ~1 1000,186Ｃ~1 1000,229Ｄ~1 1000,272Ｅ~1", "P=215 D=1 X=1000 Y=315"},
      // In 160: Q12 at 70 % needs 165; Q11 at 70 % (30 each) fits.
      {"ＡＢＣＤＥ", "sdown=S c2=1 c3=2 len=160",
       "1000,100Ａ~3 1000,130Ｂ~3 1000,160Ｃ~3 1000,190Ｄ~3 1000,220Ｅ~3", "P=150 D=1 X=1000 Y=250"},
      // In 100 nothing down to Q10 at 70 % fits (140): the starting values.
      {"ＡＢＣＤＥ", "sdown=S c2=1 c3=2 len=100", "1000,100Ａ 1000,148Ｂ 1080,100Ｃ 1080,148Ｄ 1160,100Ｅ",
       "P=240 D=3 X=1160 Y=148"},
      // Two lines allowed: three 90 % characters (129) a line.
      {"ＡＢＣＤＥＦ", "sdown=S c2=2 c3=2 len=130",
       "1000,100Ａ~1 1000,143Ｂ~1 1000,186Ｃ~1 1080,100Ｄ~1 1080,143Ｅ~1 1080,186Ｆ~1", "P=258 D=2 X=1080 Y=229"},
      // A starting width code past the steps: only sizes are tried (Q10, 28 each).
      {"ＡＢＣＤＥ", "sdown=S c2=1 c3=2 len=200 ws=4",
       "1000,100Ａ~4 1000,128Ｂ~4 1000,156Ｃ~4 1000,184Ｄ~4 1000,212Ｅ~4", "P=140 D=1 X=1000 Y=240"},
      // An HT run keeps its own size and width (Q8, 32 each) while the text
      // around it goes down to Q9 at 70 % (25 each): 196 in 200.
      {"Ａ＜ＢＣ＞ＤＥ", "sdown=S c2=1 c3=3 len=200 HT=＜:＞:1:8:M:0:8:0:0:1",
       "1000,100Ａ~3 1000,125＜ 1000,157Ｂ 1000,189Ｃ 1000,221＞~3 1000,246Ｄ~3 1000,271Ｅ~3",
       "P=196 D=1 X=1000 Y=296"},
      // A measuring call with size reduction writes nothing and gives the
      // results at the sizes found.
      {"ＡＢＣＤＥ", "sdown=S c2=1 c3=2 len=160 sel=D cmd=N", "", "P=150 D=1 X=1000 Y=250"},
      // Kind A sets every character in single bytes (24 each): it fits as it
      // is and is measured so, not as a caption twice as wide.
      {"ＡＢＣＤＥ", "sdown=S c2=1 c3=2 len=160 kind=A1", "1000,100A 1000,124B 1000,148C 1000,172D 1000,196E",
       "P=120 D=1 X=1000 Y=220"},
      // Digits made half-width by the digit mode, measured as they are set
      // (a half-width digit is written as one byte: "1000,1601" is 1 at X 160).
      {"ＡＢ１２３ＣＤ", "sdown=S c2=1 c3=2 len=200 digit=2",
       "1000,95Ａ~1 1000,125Ｂ~1 1000,1601~1 1000,1812~1 1000,2023~1 1000,218Ｃ~1 1000,250Ｄ~1",
       "P=187 D=1 X=1000 Y=287"},
  };
  for (const Case& c : cases) check(c);
}

TEST(SizeReduction, VerticalKindsAreRefused) {
  MessageLog log;
  ComposeRun run("size_reduction_vertical");
  run.compose("ＡＢ", "kind=J0 x=3000 sdown=S c2=1 c3=2");
  EXPECT_EQ(log.text(), "Ｐ２Ｂエラー\t縦組みではサイズダウン処理はできません。\n");
  EXPECT_EQ(run.records(), "");
}

// The measuring calls are B2 captions: a flowing call that would overflow its
// page while measured neither renames the page nor moves the tier; only the
// final call flows.
TEST(SizeReduction, MeasuringNeverMovesTheFlow) {
  MessageLog log;
  ComposeRun run("size_reduction_flow");
  run.compose("Ａ", "kind=V0 counter=1 len=96 extent=100");  // one tier of one line a page
  // Q12 needs two lines of 160, which would go on page 3; Q11 at 70 % fits one.
  run.compose("ＡＢＣＤＥ", "kind=V0 page=2 counter=0 sdown=S c2=1 c3=2 len=160 extent=100");
  EXPECT_EQ(std::string(run.engine().record().pageName.data(), 4), "0002");
  EXPECT_EQ(run.engine().record().lineCounter, 0);
  // Measured with reduction itself (command N): page and tier stay.
  run.compose("ＡＢＣＤＥＦＧＨＩＪ", "cmd=N kind=V0 page=3 counter=0 sdown=S c2=1 c3=1 len=96 extent=100");
  EXPECT_EQ(std::string(run.engine().record().pageName.data(), 4), "0003");
  EXPECT_EQ(run.engine().record().lineCounter, 0);
  // Nothing fits: five lines at Q12, the last in a continued tier (coord2,
  // the allowed line count, is also the V0 tier's offset below its top).
  EXPECT_EQ(resultsOf(run.engine()), "P=480 D=5 X=1001 Y=196");
  EXPECT_EQ(run.records({.widthCodes = true}), "1000,100Ａ [0002] 1000,100Ａ~3 1000,130Ｂ~3 1000,160Ｃ~3 1000,190Ｄ~3 1000,220Ｅ~3");
}

// For random texts, a reduced call writes exactly the records of one plain
// call made at the sizes and width it chose, and returns its results; what
// it chose fits, unless it is the start, which then did not fit.
struct RandomCall {
  std::string text;
  int q = 12;
  char width = '0';
  int32_t lineLength = 0;
  int32_t maxLines = 1;
  int32_t maxSteps = 0;
  char digitMode = '0';
  char align = 'B';
  char trim = 'N';
};

RandomCall randomCall(std::mt19937& rng) {
  static const char* const kPieces[] = {"組", "版", "Ａ", "ｂ", "１", "２", "　", "、", "＜", "＞", "x", "7", "（", "）"};
  static const int kSizes[] = {8, 10, 12, 16, 20, 24, 28, 32, 44};
  static const char kWidths[] = {'0', '0', '1', '2', '3', '4'};
  static const char kAligns[] = {'B', 'K', 'S', 'H', 'L'};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  RandomCall c;
  const int chars = 1 + pick(30);
  for (int i = 0; i < chars; ++i) c.text += testing::sjis(kPieces[pick(std::size(kPieces))]);
  c.q = kSizes[pick(std::size(kSizes))];
  c.width = kWidths[pick(std::size(kWidths))];
  c.lineLength = 40 + pick(400);
  c.maxLines = 1 + pick(3);
  c.maxSteps = pick(6);
  c.digitMode = pick(2) == 0 ? '0' : '2';
  c.align = kAligns[pick(std::size(kAligns))];
  c.trim = pick(2) == 0 ? 'N' : 'Y';
  return c;
}

testing::CallBuilder builderOf(const RandomCall& c, int q, char width) {
  testing::CallBuilder b;
  b.charSize = b.placeSize = (std::to_string(q) + "  ").substr(0, 3);
  b.widthScale = std::string(1, width);
  b.lineLength = c.lineLength;
  b.linePitch = 100;
  b.coord2 = c.maxLines;
  b.coord3 = c.maxSteps;
  b.digitMode = std::string(1, c.digitMode);
  b.lineAlign = std::string(1, c.align);
  b.spaceTrim = std::string(1, c.trim);
  b.withText(c.text);
  return b;
}

struct Outcome {
  std::vector<std::string> records;
  int32_t value = 0;
  std::string results;
  CallRecord after;
};

Outcome run(testing::CallBuilder b) {
  MessageLog log;
  testing::RecordCapture capture("size_reduction_property");
  testing::CallBuilder ht;
  ht.recordKind = "P ";
  ht.withText(testing::tableDefinition("HT", "＜:＞:1:8:M:0:8:0:0:1"));
  capture.call(ht);
  Outcome o;
  o.value = capture.call(b);
  o.results = resultsOf(capture.engine());
  o.after = capture.engine().record();
  o.records = capture.closeAndDump();
  return o;
}

int32_t linesAt(const RandomCall& c, int q, char width) {
  testing::CallBuilder b = builderOf(c, q, width);
  b.command = "N ";
  b.resultSelector = "D ";
  return run(b).value;
}

TEST(SizeReductionProperty, ReducedCallWritesThePlainCallAtItsSizes) {
  std::mt19937 rng(20261213);
  int reduced = 0;
  for (int i = 0; i < 200; ++i) {
    const RandomCall c = randomCall(rng);
    testing::CallBuilder s = builderOf(c, c.q, c.width);
    s.sizeDownFlag = "S";
    s.resultSelector = "D ";
    const Outcome got = run(s);
    const int q = qOfSizeCode(got.after.placeSizeCode);
    ASSERT_EQ(got.after.charSizeCode, got.after.placeSizeCode) << i;
    const char width = got.after.widthScale;
    testing::CallBuilder plain = builderOf(c, q, width);
    plain.resultSelector = "D ";
    const Outcome want = run(plain);
    EXPECT_EQ(got.records, want.records) << i;
    EXPECT_EQ(got.value, want.value) << i;
    EXPECT_EQ(got.results, want.results) << i;
    if (q == c.q && width == c.width) {
      EXPECT_TRUE(got.value <= c.maxLines || linesAt(c, c.q, c.width) > c.maxLines) << i;
    } else {
      ++reduced;
      EXPECT_LE(got.value, c.maxLines) << i;
      EXPECT_GT(linesAt(c, c.q, c.width), c.maxLines) << i;
      EXPECT_LE(q, c.q) << i;
    }
  }
  // The random calls must exercise the reduction, not only texts that fit.
  EXPECT_GT(reduced, 20);
}

}  // namespace
}  // namespace kumi::engine
