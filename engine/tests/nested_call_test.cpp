// The engine calling itself: a nested call leaves the outer call's state as
// it found it and writes only what it composes; nesting has a bound.
#include "engine/core/nested_call.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compose_cases.h"

namespace kumi::engine {
namespace {

using testing::CallBuilder;
using testing::ComposeRun;
using testing::MessageLog;
using testing::sjis;

// Everything a nested call must leave alone, taken whole.
struct OuterState {
  CallRecord record;
  InternalText text;
  std::unique_ptr<CellArray> cells = std::make_unique<CellArray>();
  CompositionResults results;
  FlowState flow;
  EmphasisRanges emphasis;

  explicit OuterState(Engine& e)
      : record(e.record()), text(e.text()), results(e.results()), flow(e.flow()), emphasis(e.emphasisRanges()) {
    *cells = e.cells();
  }
  void expectSame(Engine& e, const std::string& after, int depth = 0) const {
    EXPECT_TRUE(e.record() == record) << after;
    EXPECT_TRUE(e.text() == text) << after;
    EXPECT_TRUE(e.cells() == *cells) << after;
    EXPECT_TRUE(e.results() == results) << after;
    EXPECT_TRUE(e.flow() == flow) << after;
    EXPECT_TRUE(e.emphasisRanges() == emphasis) << after;
    EXPECT_EQ(e.nestingDepth(), depth) << after;
  }
};

CallRecord recordOf(CallBuilder b) {
  CallRecord r;
  const CallArgs args = b.args();
  intakeFlags(args, r);
  intakeArguments(args, r);
  return r;
}

// An outer call that changed every piece of state: a V0 flow latched on its
// first call that crossed to page 2 (page name and tier counter moved), its
// cells placed, an emphasis range marked, its results set.
void composeOuterCall(ComposeRun& run) {
  run.compose("ＡＢ（ＣＤ）ＥＦＧＨ", "kind=V0 counter=1 len=96 extent=200 c1=300 c2=20 trim=Y PD=（:0,）:0 KZ=（:）:70:H:・:5");
  ASSERT_EQ(std::string(run.engine().record().pageName.data(), 4), "0002");
  ASSERT_EQ(run.engine().emphasisRanges().size(), 1u);
}

struct InnerCase {
  const char* name;
  const char* text;
  const char* options;  // as in the composition cases
  bool writes;
  const char* results;
};

TEST(NestedCall, LeavesTheOuterCallAsItFoundIt) {
  // Each inner call disturbs a different part of the state if it leaks.
  const InnerCase cases[] = {
      {"plain caption", "ＡＢＣ", "x=900 y=50", true, "P=144 D=1 X=50 Y=1044"},
      {"flow over pages", "ＡＢＣＤＥＦ", "kind=V0 page=7 counter=1 len=48 extent=100", true,
       "P=288 D=6 X=1080 Y=148"},
      {"measuring flow that overflows", "ＡＢＣＤＥＦ", "cmd=N kind=V0 page=7 counter=1 len=48 extent=100", false,
       "P=288 D=6 X=1080 Y=148"},
      {"first vertical flow latches", "ＡＢ", "kind=JV x=3000 counter=2 len=48 extent=100", true,
       "P=96 D=2 X=1048 Y=3000"},
      {"spaces removed", "Ａ　　Ｂ　", "len=48 trim=Y", true, "P=96 D=2 X=1080 Y=148"},
      // A rule composes nothing: the results it reports are those it found.
      {"rule", "", "kind=K_", true, "P=384 D=4 X=1100 Y=196"},
  };
  for (const InnerCase& c : cases) {
    MessageLog log;
    ComposeRun run("nested_call_outer");
    composeOuterCall(run);
    Engine& e = run.engine();
    const OuterState before(e);
    const size_t written = e.pageFile().recordsWritten();

    std::vector<std::string> tables;
    CallBuilder b = testing::callOf(c.text, c.options, tables);
    if (b.recordKind == "K_") {
      b.recordKind = "K ";
      b.ruleType = "Y";
      b.ruleStyle = "TOY ";
      b.coord1 = 10;
      b.coord2 = 20;
      b.coord3 = 30;
    }
    const NestedOutcome out = callNested(e, recordOf(b));
    EXPECT_TRUE(out.ran) << c.name;
    before.expectSame(e, c.name);
    EXPECT_EQ(e.pageFile().recordsWritten() > written, c.writes) << c.name;
    CompositionResults inner = e.results();
    e.results() = out.results;
    EXPECT_EQ(testing::resultsOf(e), c.results) << c.name;
    e.results() = inner;
  }
}

// A nested call inside a nested call: each level finds its own frame again.
TEST(NestedCall, EachLevelKeepsItsOwnFrame) {
  MessageLog log;
  ComposeRun run("nested_call_levels");
  composeOuterCall(run);
  Engine& e = run.engine();
  const OuterState outer(e);
  std::vector<std::string> tables;
  {
    NestedFrame first(e, recordOf(testing::callOf("ＡＢＣＤ", "len=96 x=700", tables)));
    ASSERT_TRUE(first.entered());
    EXPECT_EQ(e.nestingDepth(), 1);
    const NestedOutcome r1 = first.run();
    EXPECT_EQ(r1.results.lineCount, 2);
    const OuterState level1(e);
    const NestedOutcome r2 = callNested(e, recordOf(testing::callOf("Ｚ", "kind=JV x=2000", tables)));
    EXPECT_TRUE(r2.ran);
    EXPECT_EQ(r2.results.lineCount, 1);
    level1.expectSame(e, "level 1", 1);
  }
  outer.expectSame(e, "outer");
}

// Under a measuring call nothing is written, whatever the nested call says.
TEST(NestedCall, InsideAMeasuringCallNothingIsWritten) {
  MessageLog log;
  ComposeRun run("nested_call_measuring");
  run.compose("ＡＢ", "cmd=N");
  Engine& e = run.engine();
  std::vector<std::string> tables;
  const NestedOutcome r = callNested(e, recordOf(testing::callOf("ＸＹ", "cmd=L", tables)));
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.results.naturalLength, 96);
  EXPECT_EQ(e.pageFile().recordsWritten(), 0u);
  EXPECT_EQ(run.records(), "");
}

// A measuring call asked for its lines only is broken into lines as any
// other and reports the same line count and natural length; it writes
// nothing. A call that would write is placed whatever it is asked.
TEST(NestedCall, LinesOnlyMeasureAsAFullCallDoes) {
  struct LinesCase {
    const char* name;
    const char* text;
    const char* options;
  };
  const LinesCase cases[] = {
      {"one line", "ＡＢＣ", "cmd=N"},
      {"broken lines", "ＡＢＣＤＥＦＧＨ", "cmd=N len=96"},
      {"spaces removed", "Ａ　　Ｂ　", "cmd=N len=48 trim=Y"},
      {"flow over pages", "ＡＢＣＤＥＦ", "cmd=N kind=V0 page=7 counter=1 len=48 extent=100"},
      {"half-width", "abc def", "cmd=N kind=A0 len=48"},
  };
  for (const LinesCase& c : cases) {
    MessageLog log;
    ComposeRun run("nested_call_lines");
    composeOuterCall(run);
    Engine& e = run.engine();
    const OuterState before(e);
    const size_t written = e.pageFile().recordsWritten();
    std::vector<std::string> tables;
    const CallRecord inner = recordOf(testing::callOf(c.text, c.options, tables));
    const NestedOutcome full = callNested(e, inner);
    const NestedOutcome lines = callNestedForLines(e, inner);
    ASSERT_TRUE(full.ran && lines.ran) << c.name;
    EXPECT_EQ(lines.results.lineCount, full.results.lineCount) << c.name;
    EXPECT_EQ(lines.results.naturalLength, full.results.naturalLength) << c.name;
    EXPECT_EQ(e.pageFile().recordsWritten(), written) << c.name;
    before.expectSame(e, c.name);
  }
  MessageLog log;
  ComposeRun asLines("nested_call_lines_writes");
  ComposeRun asFull("nested_call_full_writes");
  std::vector<std::string> tables;
  const CallRecord writing = recordOf(testing::callOf("ＡＢ", "x=900 y=50", tables));
  const NestedOutcome lines = callNestedForLines(asLines.engine(), writing);
  const NestedOutcome full = callNested(asFull.engine(), writing);
  EXPECT_TRUE(lines.ran);
  EXPECT_TRUE(lines.results == full.results);
  EXPECT_EQ(asLines.engine().pageFile().recordsWritten(), 2u);
  EXPECT_EQ(asLines.records(), asFull.records());
}

TEST(NestedCall, NestingStopsAtItsBound) {
  MessageLog log;
  ComposeRun run("nested_call_depth");
  composeOuterCall(run);
  Engine& e = run.engine();
  const OuterState outer(e);
  std::vector<std::string> tables;
  const CallRecord inner = recordOf(testing::callOf("Ａ", "", tables));
  const size_t written = e.pageFile().recordsWritten();
  {
    std::vector<std::unique_ptr<NestedFrame>> frames;
    for (int i = 0; i < kMaxNestingDepth; ++i) {
      frames.push_back(std::make_unique<NestedFrame>(e, inner));
      ASSERT_TRUE(frames.back()->entered()) << i;
    }
    EXPECT_EQ(e.nestingDepth(), kMaxNestingDepth);
    const size_t before = e.pageFile().recordsWritten();
    const NestedOutcome refused = callNested(e, inner);
    EXPECT_FALSE(refused.ran);
    EXPECT_EQ(e.pageFile().recordsWritten(), before);
    EXPECT_EQ(e.nestingDepth(), kMaxNestingDepth);
    // Frames unwind from the innermost.
    while (!frames.empty()) frames.pop_back();
  }
  outer.expectSame(e, "after unwinding");
  EXPECT_EQ(e.pageFile().recordsWritten(), written);
}

TEST(NestedCall, NeverOpensClosesOrDefines) {
  MessageLog log;
  ComposeRun run("nested_call_refused");
  run.compose("Ａ", "");
  Engine& e = run.engine();
  const OuterState outer(e);
  CallBuilder close;
  close.command = "C ";
  CallBuilder define;
  define.recordKind = "P ";
  define.withText(sjis("GT  ）  FF"));
  for (CallBuilder* b : {&close, &define}) {
    CallRecord r;
    intakeFlags(b->args(), r);
    if (b == &define) intakeArguments(b->args(), r);
    EXPECT_FALSE(callNested(e, r).ran);
  }
  outer.expectSame(e, "refused calls");
  EXPECT_FALSE(e.tables().find(TableId::GT, 0x214B).has_value());
  EXPECT_EQ(run.records(), "1000,100Ａ");  // the file stayed open
}

}  // namespace
}  // namespace kumi::engine
