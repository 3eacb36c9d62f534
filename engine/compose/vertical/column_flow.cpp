/*
 * Carries vertical columns across tiers and, for JV calls, across pages. The constructor reads the
 * call record: a J*U call flows in tiers, and a J*V call also turns pages. The first JV call
 * latches its origin, its extent and its tiers per page into the shared flow state; later JV calls
 * start at the tier named by lineCounter. nextColumnX moves left one pitch per column and raises
 * the tier once the block's left edge is passed; startColumn then lowers the column by the tier
 * and turns the page when the tier limit is reached.
 */
#include "engine/compose/vertical/column_flow.h"

#include "engine/compose/placement/page_name.h"
#include "engine/compose/saturate.h"
#include "engine/core/engine.h"

namespace kumi::engine {

VerticalFlow::VerticalFlow(Engine& engine) : engine_(engine) {
  const CallRecord& call = engine_.record();
  pageAtStart_ = call.pageName;
  if (call.recordKind[0] != 'J') return;
  if (call.recordKind[1] == 'U') {
    kind_ = Kind::Tiers;
    return;
  }
  if (call.recordKind[1] != 'V') return;
  kind_ = Kind::Pages;
  FlowState& flow = engine_.flow();
  if (!flow.verticalLatched) {
    flow.verticalLatched = true;
    flow.latchedOriginX = call.originX;
    flow.latchedExtent = call.blockExtent;
    flow.verticalTiersPerPage = call.lineCounter;
    tier_ = 0;
  } else {
    tier_ = call.lineCounter;
  }
}

void VerticalFlow::startColumn(ColumnFormat& format) {
  if (kind_ == Kind::None) return;
  CallRecord& call = engine_.record();
  // Table-given columns keep their own start, so only call-formatted columns drop by coord1 per
  // tier.
  if (!format.fromTable && tier_ > 0) format.startY = wrapAdd(format.startY, int64_t{tier_} * call.coord1);
  const FlowState& flow = engine_.flow();
  if (kind_ == Kind::Pages && flow.verticalTiersPerPage > 0 && tier_ >= flow.verticalTiersPerPage) {
    call.pageName = nextPageName(call.pageName);
    format.startY = call.originY;
    format.length = call.lineLength;
    call.originX = flow.latchedOriginX;
    call.blockExtent = flow.latchedExtent;
    tier_ = 0;
  }
}

int32_t VerticalFlow::nextColumnX(int32_t columnX, int32_t columnSize) {
  const CallRecord& call = engine_.record();
  const int32_t next = wrapAdd(columnX, -int64_t{call.linePitch});
  if (kind_ == Kind::None) return next;
  // With origin 1000, extent 200, pitch 80 and size 48, 920−48=872 stays above 800, so the column
  // fits; 840−48=792 does not, so a new tier begins.
  if (int64_t{next} - columnSize > int64_t{call.originX} - call.blockExtent) return next;
  if (tier_ < INT32_MAX) ++tier_;
  if (kind_ == Kind::Tiers) return call.originX;
  return wrapAdd(call.coord2, engine_.flow().latchedOriginX);
}

void VerticalFlow::finish() {
  if (kind_ != Kind::Pages) return;
  CallRecord& call = engine_.record();
  // A measure-only call leaves the page as it found it, and it leaves the tier count unchanged.
  if (call.measureOnly()) {
    call.pageName = pageAtStart_;
  } else {
    call.lineCounter = tier_;
  }
}

}  // namespace kumi::engine
