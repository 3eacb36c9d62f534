#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/compose/placement/tier_flow.h"
#include "engine/core/engine.h"

namespace kumi::engine {
namespace {

// A flow over pages gives the page and tier it reaches and leaves the call
// record's tier to its caller; a measuring call ends on its first page.
TEST(TierFlow, GivesThePageAndTierItReaches) {
  struct Case {
    FlowAxis axis;
    const char* kind;
    char command;
    const char* page;  // reached
    std::optional<int32_t> tier;
  };
  const Case cases[] = {
      {FlowAxis::Horizontal, "V0", 'L', "0002", 0},
      {FlowAxis::Vertical, "JV", 'L', "0002", 0},
      {FlowAxis::Horizontal, "V0", 'N', "0001", std::nullopt},
      {FlowAxis::Vertical, "JV", 'N', "0001", std::nullopt},
  };
  for (const Case& c : cases) {
    Engine engine;
    CallRecord& call = engine.record();
    call.recordKind = {c.kind[0], c.kind[1]};
    call.command = c.command;
    call.pageName = {'0', '0', '0', '1'};
    call.originX = 1000;
    call.originY = 1000;
    call.blockExtent = 100;
    call.linePitch = 80;
    call.coord2 = 20;
    call.lineCounter = 1;  // one tier a page
    TierFlow flow(engine, c.axis);
    LineFormat format;
    flow.startLine(format);
    // The second line no longer fits in the block: the next tier, which
    // starts the next page.
    const int32_t next = flow.nextLine(1000, 48);
    flow.startLine(format);
    const FlowEnd end = flow.finish();
    EXPECT_TRUE(end.overPages);
    EXPECT_EQ(std::string(end.page.data(), 4), c.page) << c.kind << c.command;
    EXPECT_EQ(end.tier, c.tier) << c.kind << c.command;
    EXPECT_EQ(call.lineCounter, 1) << "the flow leaves the record's tier to its caller";
    EXPECT_EQ(next, 1020) << c.kind;
    keepFlowEnd(call, end);
    EXPECT_EQ(std::string(call.pageName.data(), 4), c.page) << c.kind << c.command;
    EXPECT_EQ(call.lineCounter, c.tier.value_or(1)) << c.kind << c.command;
  }
}

TEST(TierFlow, KindsThatDoNotFlowOverPagesReachNothing) {
  for (const char* kind : {"U0", "B0", "JU", "J0"}) {
    Engine engine;
    engine.record().recordKind = {kind[0], kind[1]};
    const FlowAxis axis = kind[0] == 'J' ? FlowAxis::Vertical : FlowAxis::Horizontal;
    TierFlow flow(engine, axis);
    EXPECT_FALSE(flow.finish().overPages) << kind;
  }
}

}  // namespace
}  // namespace kumi::engine
