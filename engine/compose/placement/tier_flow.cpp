/*
 * Moves a flowing call's lines into further tiers and, for the page-flowing kinds, onto further
 * pages, reading and rewriting the call record in place. The constructor sorts the call by record
 * kind and axis. For page kinds it latches the block into the engine's per-axis FlowLatch when
 * that latch is still unset. Each line runs startLine and, at its change, nextLine; finish reports
 * the page and tier reached, and keepFlowEnd writes them back.
 */
#include "engine/compose/placement/tier_flow.h"

#include <cstdint>

#include "engine/compose/placement/page_name.h"
#include "engine/compose/saturate.h"
#include "engine/core/engine.h"

namespace kumi::engine {
namespace {

bool isKind(const CallRecord& call, char first, char second) {
  return call.recordKind[0] == first && call.recordKind[1] == second;
}

}  // namespace

TierFlow::TierFlow(Engine& engine, FlowAxis axis) : engine_(engine), axis_(axis) {
  CallRecord& call = engine_.record();
  // Kept so that a measuring call can end on the page it started on, whatever page its lines
  // reached.
  pageAtStart_ = call.pageName;
  const bool horizontal = axis_ == FlowAxis::Horizontal;
  if (isKind(call, horizontal ? 'U' : 'J', horizontal ? '0' : 'U')) {
    kind_ = Kind::Tiers;
    return;
  }
  if (!isKind(call, horizontal ? 'V' : 'J', horizontal ? '0' : 'V')) return;
  kind_ = Kind::Pages;
  FlowLatch& l = latch();
  // The latch outlives the call, so later page-flowing calls on this axis break pages back to the
  // same block and tier count.
  if (!l.latched) {
    l.latched = true;
    l.origin = acrossOrigin();
    l.extent = call.blockExtent;
    l.tiersPerPage = call.lineCounter;
    tier_ = 0;
  } else {
    tier_ = call.lineCounter;
  }
}

FlowLatch& TierFlow::latch() {
  return axis_ == FlowAxis::Horizontal ? engine_.flow().horizontal : engine_.flow().vertical;
}

int32_t& TierFlow::acrossOrigin() {
  CallRecord& call = engine_.record();
  return axis_ == FlowAxis::Horizontal ? call.originY : call.originX;
}

int32_t TierFlow::alongOrigin() const {
  const CallRecord& call = engine_.record();
  return axis_ == FlowAxis::Horizontal ? call.originX : call.originY;
}

void TierFlow::startLine(LineFormat& format) {
  if (kind_ == Kind::None) return;
  CallRecord& call = engine_.record();
  // Positions wrap like the records' 32-bit integers; hostile values must not overflow.
  if (!format.fromTable && tier_ > 0) format.start = wrapAdd(format.start, int64_t{tier_} * call.coord1);
  const FlowLatch& l = latch();
  // A page of no tiers would put every line on a page of its own: a count of
  // 0 or less sets no page limit.
  if (kind_ == Kind::Pages && l.tiersPerPage > 0 && tier_ >= l.tiersPerPage) {
    // With one tier a page, the first overflowing line change makes tier_ 1, so the next startLine
    // turns page 0001 into 0002, restores the latched block and overwrites the tier shift applied
    // above.
    call.pageName = nextPageName(call.pageName);
    format.start = alongOrigin();
    format.length = call.lineLength;
    acrossOrigin() = l.origin;
    call.blockExtent = l.extent;
    tier_ = 0;
  }
}

int32_t TierFlow::nextLine(int32_t at, int32_t lineSize) {
  const CallRecord& call = engine_.record();
  // Lines go down the page, columns to the left.
  const int64_t sign = axis_ == FlowAxis::Horizontal ? 1 : -1;
  const int32_t next = wrapAdd(at, sign * call.linePitch);
  if (kind_ == Kind::None) return next;
  const int32_t origin = acrossOrigin();
  // The line's far side stays inside the block's far end.
  if (sign * next + lineSize < sign * origin + call.blockExtent) return next;
  // Capped so that repeated overflows cannot wrap the tier count.
  if (tier_ < INT32_MAX) ++tier_;
  if (kind_ == Kind::Tiers) return origin;
  // Horizontal example: from 1000 with pitch 80 the next line is at 1080, and 1080 + 48 is not
  // below 1000 + 100, so the next tier starts at coord2 20 past the latched 1000, which is 1020;
  // vertically the signs flip and the same numbers also give 1020.
  return wrapAdd(call.coord2, latch().origin);
}

FlowEnd TierFlow::finish() const {
  FlowEnd end;
  if (kind_ != Kind::Pages) return end;
  end.overPages = true;
  const CallRecord& call = engine_.record();
  if (call.measureOnly()) {
    end.page = pageAtStart_;
  } else {
    end.page = call.pageName;
    end.tier = tier_;
  }
  return end;
}

void keepFlowEnd(CallRecord& call, const FlowEnd& end) {
  if (!end.overPages) return;
  call.pageName = end.page;
  if (end.tier) call.lineCounter = *end.tier;
}

}  // namespace kumi::engine
