#pragma once
// The engine calling itself: a fraction's numerator, bar and denominator, a
// ruby reading, the measuring calls of size reduction.
//
// A nested call runs the call record it is given through the same dispatch
// as a call from outside, in a frame of its own (call record, text, cells,
// results). The outer call finds its frame, the flow latches and everything
// else exactly as it left them; only the page file holds the nested call's
// records, and the outcome holds its results, for the caller to use.
//
//   CallRecord inner = engine.record();        // start from the outer call
//   inner.recordKind = {'B', '2'};
//   setCallSizes(inner, code, code);
//   setCallText(inner, bytes);                 // with inner.textCodeFlag = 'J'
//   const NestedOutcome r = callNested(engine, inner);
//   if (!r.ran) ...                            // too deep: nothing was done
//
// To read what the nested call left in its frame (its placed cells, say),
// hold the frame open instead (ruby needs none of this: it sets its base
// text in the call's own frame, which keeps that text's flow and results):
//
//   NestedFrame base(engine, inner);
//   const NestedOutcome r = base.run();
//   ... engine.cells(), engine.record() are the nested call's here; calls
//   ... made now nest one level deeper and leave them alone
//   // leaving the scope switches back to the outer call
//
// Under a measuring call (command N) every nested call measures too, so
// nothing reaches the page file. Nesting is bounded by kMaxNestingDepth: a
// text that would call itself without end (a fraction whose numerator holds
// its own trigger) stops there. Open, close and table definitions are never
// made nested. Keep per-call state in CallFrame (engine.h), so it is covered.
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"

namespace kumi::engine {

// Deep enough for every chain the engine makes (a ruby reading reduced in
// size whose text holds a fraction is four levels), shallow enough that the
// stack holds it.
constexpr int kMaxNestingDepth = 8;

struct NestedOutcome {
  bool ran = false;            // false: refused, nothing done
  int32_t value = 0;           // what the call returns to a client
  CompositionResults results;  // natural length, lines, cursor of the nested call
};

// Runs `inner` as a call of its own; see above.
NestedOutcome callNested(Engine& engine, const CallRecord& inner);

// A measuring call (command N) whose caller reads only the line count and
// natural length of the results: the text is broken into lines and not
// placed, so the cursor in the results is left as it was.
NestedOutcome callNestedForLines(Engine& engine, const CallRecord& inner);

// The nesting itself, for code that must work inside the nested frame
// before or after its dispatch (the depth test drives it by hand). Entering
// switches the engine to a fresh frame holding `inner` and a copy of the
// outer text (a text given as JIS keeps the classes of the one before it, as
// from outside); leaving switches back and restores the flow latches.
class NestedFrame {
 public:
  NestedFrame(Engine& engine, const CallRecord& inner, bool linesOnly = false);
  ~NestedFrame();
  NestedFrame(const NestedFrame&) = delete;
  NestedFrame& operator=(const NestedFrame&) = delete;

  bool entered() const { return entered_; }
  // Dispatches the frame's call once (only when entered).
  NestedOutcome run();

 private:
  Engine& engine_;
  CallFrame* outer_ = nullptr;
  FlowState flow_;
  bool entered_ = false;
};

// Setting the fields of a call record that intake derives from others.
// Both size codes; the attribute string's glyph size follows placeSize.
void setCallSizes(CallRecord& call, uint8_t charSizeCode, uint8_t placeSizeCode);
// Width and height scale codes and their bytes in the attribute string.
void setCallScales(CallRecord& call, char widthScale, char heightScale);
// The colour / tier counter and its decimal text.
void setCallCounter(CallRecord& call, int32_t counter);
// The raw text, at most 2000 bytes, taken whole: a Shift_JIS text ends at
// its NUL, a JIS one (text-code flag J or Z) at its 0x0000 unit, as intake
// reads them, so a JIS unit with a zero byte is kept.
void setCallText(CallRecord& call, std::string_view bytes);

}  // namespace kumi::engine
