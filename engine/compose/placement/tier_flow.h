#pragma once
// The flowing kinds, in either direction: their lines (columns) go on in
// further tiers, and for some kinds on further pages.
//
// Horizontal: U0 continues its lines in further tiers side by side, V0 as
// well and on further pages. A tier is full when the next line would reach
// the bottom of the block (originY + blockExtent); the lines go on in the
// next tier, coord1 further right, from the block's top (U0) or from coord2
// below the latched top (V0).
//
// Vertical: JU continues its columns in further tiers stacked downwards, JV
// as well and on further pages. A tier is full when the next column's left
// edge would reach the block's left end (originX - blockExtent); the columns
// go on in the next tier, coord1 further down, from originX again (JU) or
// from coord2 right of the latched origin (JV).
//
// The first V0 (JV) call of the process latches its origin across the lines
// (originY, originX), blockExtent and lineCounter (tiers a page) and is
// itself set from the first tier; later calls start in tier lineCounter.
// When a line would start in the tier past the last one of a page, the page
// name goes up by one and the line starts in the page's first tier; a tier
// count of 0 or less sets no page limit. At the end the flow gives the page
// and tier it reached, which its caller keeps in the call record; a
// measuring call (command N) ends on the page it started on and keeps its
// tier.
#include <array>
#include <cstdint>
#include <optional>

namespace kumi::engine {

class Engine;
struct CallRecord;
struct FlowLatch;

enum class FlowAxis { Horizontal, Vertical };

struct LineFormat {
  int32_t start = 0;  // along the line: X of a line, Y of a column
  int32_t length = 0;
  char align = '\0';
  bool fromTable = false;  // the TB (TA) entry gave the start
};

// What a flow over pages reached; nothing for the other kinds.
struct FlowEnd {
  bool overPages = false;
  std::array<char, 4> page{};
  std::optional<int32_t> tier;  // none for a measuring call
};

class TierFlow {
 public:
  TierFlow(Engine& engine, FlowAxis axis);
  TierFlow(const TierFlow&) = delete;
  TierFlow& operator=(const TierFlow&) = delete;

  // At the first cell of each line, before its alignment.
  void startLine(LineFormat& format);
  // The line's place across the block after a line change from `at`, for
  // lines `lineSize` across.
  int32_t nextLine(int32_t at, int32_t lineSize);
  // After the last line.
  FlowEnd finish() const;

 private:
  enum class Kind { None, Tiers, Pages };

  FlowLatch& latch();
  int32_t& acrossOrigin();  // originY of a horizontal block, originX of a vertical one
  int32_t alongOrigin() const;

  Engine& engine_;
  FlowAxis axis_;
  Kind kind_ = Kind::None;
  int32_t tier_ = 0;
  std::array<char, 4> pageAtStart_{};
};

// Keeps what the flow reached in the call record: the page, and the tier
// unless the call only measured.
void keepFlowEnd(CallRecord& call, const FlowEnd& end);

}  // namespace kumi::engine
