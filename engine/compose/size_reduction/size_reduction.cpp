#include "engine/compose/size_reduction/size_reduction.h"

#include <array>

#include "engine/compose/composer.h"
#include "engine/core/engine.h"
#include "engine/core/nested_call.h"

namespace kumi::engine {
namespace {

// Largest first; one step is the next entry.
constexpr std::array<uint8_t, 27> kSizeList = {
    'K', 'J', 'I', 'H', 'G', 'F', 'E', 'D', 'C', 'B', 'A', 0xD9, 0xD5, 0xD1,
    0xCD, 0xC9, 0xC7, 0xC5, 0xC3, 0xC1, 0xBF, 0xBD, 0xBB, 0xB9, 0xB7, 0xB5, 0xB3,
};

}  // namespace

std::optional<uint8_t> nextSmallerSize(uint8_t sizeCode) {
  for (size_t i = 0; i + 1 < kSizeList.size(); ++i) {
    if (kSizeList[i] == sizeCode) return kSizeList[i + 1];
  }
  return std::nullopt;
}

void composeWithSizeReduction(Engine& engine) {
  CallRecord& call = engine.record();
  const ReducedSizes start{call.charSizeCode, call.placeSizeCode, call.widthScale};
  // A measuring call: the call itself as a B2 caption that only counts its
  // lines (a flowing kind would move on through its tiers and pages). A kind
  // A text keeps its kind: set all in single bytes it is half as wide as a
  // B2 caption, which would be reduced for room it does not need.
  CallRecord measuring = call;
  measuring.command = 'N';
  measuring.resultSelector = 'D';
  measuring.sizeDownFlag = '0';
  if (call.kindLetter() != 'A') measuring.recordKind = {'B', '2'};
  const auto linesAt = [&](const ReducedSizes& s) -> std::optional<int32_t> {
    setCallSizes(measuring, s.charSizeCode, s.placeSizeCode);
    setCallScales(measuring, s.widthScale, call.heightScale);
    const NestedOutcome out = callNestedForLines(engine, measuring);
    if (!out.ran) return std::nullopt;
    return out.results.lineCount;
  };
  const ReducedSizes found = findReducedSizes(start, call.coord2, call.coord3, linesAt);

  // The final call is the call itself, with its own command, result
  // selector, kind and text, at the sizes found: it composes in the call's
  // own frame, so its records, flow and results are the call's.
  call.sizeDownFlag = '0';
  setCallSizes(call, found.charSizeCode, found.placeSizeCode);
  setCallScales(call, found.widthScale, call.heightScale);
  composeText(engine);
}

}  // namespace kumi::engine
