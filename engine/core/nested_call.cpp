/*
 * Runs the engine's own sub-calls in a frame of their own. NestedFrame's constructor switches the
 * engine to a per-level frame and saves the outer frame pointer and flow latches. Its destructor
 * restores both and lowers the depth. callNested and callNestedForLines wrap one such scope each.
 */
#include "engine/core/nested_call.h"

#include <algorithm>
#include <cstring>

namespace kumi::engine {

NestedFrame::NestedFrame(Engine& engine, const CallRecord& inner, bool linesOnly) : engine_(engine) {
  // Past the depth bound the frame is never entered: run returns ran false, and the destructor
  // restores nothing.
  if (engine_.depth_ >= kMaxNestingDepth) return;
  // The engine's own sub-calls compose; they never open, close or define.
  if (inner.command == 'O' || inner.command == 'C' || inner.kindLetter() == 'P') return;
  const auto level = static_cast<size_t>(engine_.depth_);
  // Depth changes one level at a time, so the push makes exactly this level's frame. Kept frames
  // are reused, which is why emphasis ranges are cleared below.
  if (engine_.nestedFrames_.size() <= level) engine_.nestedFrames_.push_back(std::make_unique<CallFrame>());
  CallFrame& frame = *engine_.nestedFrames_[level];
  outer_ = engine_.frame_;
  // Saved so that any latch the nested call sets is undone when it leaves.
  flow_ = engine_.flow_;
  frame.record = inner;
  if (outer_->record.measureOnly()) frame.record.command = 'N';
  frame.text = outer_->text;
  frame.results = outer_->results;
  frame.emphasisRanges.clear();
  // Only a call that writes nothing may skip its placement.
  frame.linesOnly = linesOnly && frame.record.measureOnly();
  engine_.frame_ = &frame;
  ++engine_.depth_;
  entered_ = true;
}

NestedFrame::~NestedFrame() {
  if (!entered_) return;
  engine_.frame_ = outer_;
  engine_.flow_ = flow_;
  --engine_.depth_;
}

NestedOutcome NestedFrame::run() {
  NestedOutcome out;
  if (!entered_) return out;
  // A refused vertical call leaves the frame entered, and the destructor still switches back.
  if (engine_.refuseVerticalCall()) return out;
  engine_.dispatch();
  out.ran = true;
  out.value = engine_.resultValue();
  out.results = engine_.results();
  return out;
}

NestedOutcome callNested(Engine& engine, const CallRecord& inner) {
  NestedFrame frame(engine, inner);
  return frame.run();
}

NestedOutcome callNestedForLines(Engine& engine, const CallRecord& inner) {
  NestedFrame frame(engine, inner, true);
  return frame.run();
}

void setCallSizes(CallRecord& call, uint8_t charSizeCode, uint8_t placeSizeCode) {
  call.charSizeCode = charSizeCode;
  call.placeSizeCode = placeSizeCode;
  call.attributes[2] = static_cast<char>(placeSizeCode);
}

void setCallScales(CallRecord& call, char widthScale, char heightScale) {
  call.widthScale = widthScale;
  call.heightScale = heightScale;
  call.attributes[5] = widthScale;
  call.attributes[6] = heightScale;
}

void setCallCounter(CallRecord& call, int32_t counter) {
  call.lineCounter = counter;
  call.counterText = counterTextOf(counter);
}

void setCallText(CallRecord& call, std::string_view bytes) {
  // The text is copied by length, not up to a NUL, so JIS units with a zero byte survive.
  call.textLength = std::min(bytes.size(), kMaxTextBytes);
  if (call.textLength > 0) std::memcpy(call.text.data(), bytes.data(), call.textLength);
  call.text[call.textLength] = '\0';
}

}  // namespace kumi::engine
