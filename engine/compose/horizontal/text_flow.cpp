/*
 * Runs the U0 and V0 flows. The constructor picks the kind; for V0 it either latches the first
 * call's origin, extent and tiers per page into the engine's shared flow state or resumes at the
 * stored tier. Calls go: constructor, then startLine and nextLineY per line, then finish.
 */
#include "engine/compose/horizontal/text_flow.h"

#include <cstdint>

#include "engine/compose/placement/page_name.h"
#include "engine/core/engine.h"

namespace kumi::engine {

HorizontalFlow::HorizontalFlow(Engine& engine) : engine_(engine) {
  CallRecord& call = engine_.record();
  pageAtStart_ = call.pageName;
  // Any other kind leaves kind_ None, so only nextLineY acts, stepping by the pitch.
  if (call.recordKind[0] == 'U' && call.recordKind[1] == '0') {
    kind_ = Kind::Tiers;
    return;
  }
  if (call.recordKind[0] != 'V' || call.recordKind[1] != '0') return;
  kind_ = Kind::Pages;
  FlowState& flow = engine_.flow();
  if (!flow.horizontalLatched) {
    flow.horizontalLatched = true;
    flow.latchedOriginY = call.originY;
    flow.horizontalExtent = call.blockExtent;
    flow.horizontalTiersPerPage = call.lineCounter;
    tier_ = 0;
  } else {
    tier_ = call.lineCounter;
  }
}

void HorizontalFlow::startLine(LineFormat& format) {
  if (kind_ == Kind::None) return;
  CallRecord& call = engine_.record();
  // Positions wrap like the records' 32-bit integers; hostile values must not overflow.
  if (!format.fromTable && tier_ > 0) format.startX = static_cast<int32_t>(format.startX + int64_t{tier_} * call.coord1);
  const FlowState& flow = engine_.flow();
  // A page of no tiers would put every line on a page of its own: a count of
  // 0 or less sets no page limit.
  if (kind_ == Kind::Pages && flow.horizontalTiersPerPage > 0 && tier_ >= flow.horizontalTiersPerPage) {
    call.pageName = nextPageName(call.pageName);
    format.startX = call.originX;
    format.length = call.lineLength;
    call.blockExtent = flow.horizontalExtent;
    call.originY = flow.latchedOriginY;
    tier_ = 0;
  }
}

int32_t HorizontalFlow::nextLineY(int32_t lineY, int32_t lineSize) {
  const CallRecord& call = engine_.record();
  const auto next = static_cast<int32_t>(int64_t{lineY} + call.linePitch);
  if (kind_ == Kind::None) return next;
  // Example: originY 0, extent 1000, pitch 120, line size 112; from lineY 840 the next line ends
  // at 1072, past 1000, so a new tier starts.
  if (int64_t{next} + lineSize < int64_t{call.originY} + call.blockExtent) return next;
  // The tier stops at INT32_MAX instead of overflowing.
  if (tier_ < INT32_MAX) ++tier_;
  if (kind_ == Kind::Tiers) return call.originY;
  return static_cast<int32_t>(int64_t{call.coord2} + engine_.flow().latchedOriginY);
}

void HorizontalFlow::finish() {
  if (kind_ != Kind::Pages) return;
  CallRecord& call = engine_.record();
  if (call.measureOnly()) {
    // Restores the page name that startLine may have advanced.
    call.pageName = pageAtStart_;
  } else {
    call.lineCounter = tier_;
  }
}

}  // namespace kumi::engine
