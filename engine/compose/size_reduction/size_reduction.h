#pragma once
// Size reduction (size-down flag S): a caption that must fit coord2 lines is
// measured by nested calls (core/nested_call.h) that write nothing, first
// condensed (width codes 0 -> 1 -> 2 -> 3, 100 % down to 70 %), then stepped
// down the size list, at most coord3 steps, each size tried at the starting
// width and every further width step. The first combination that fits is
// composed once, as the call itself; when none does, the starting sizes and
// width are. Vertical kinds are refused at the entry and never get here.
#include <cstdint>
#include <optional>

namespace kumi::engine {

class Engine;

// What the search settled on: both size codes and the width code.
struct ReducedSizes {
  uint8_t charSizeCode = 0;
  uint8_t placeSizeCode = 0;
  char widthScale = '0';
};

// The next smaller size of the size list K J I H G F E D C B A, Q24 ... Q5,
// or nothing at its end or for a code not in the list.
std::optional<uint8_t> nextSmallerSize(uint8_t sizeCode);

// The search alone: `linesAt` gives the line count of the text at the sizes
// and width asked for, or nothing when it cannot be measured (which ends
// the search as a failure would).
template <typename LinesAt>
ReducedSizes findReducedSizes(const ReducedSizes& start, int32_t maxLines, int32_t maxSizeSteps, LinesAt linesAt);

// Composes the engine's current call with size reduction; its results are
// those of the final call.
void composeWithSizeReduction(Engine& engine);

// ---- implementation of the search

namespace size_reduction_detail {
inline bool widthCanStep(char w) { return w == '0' || w == '1' || w == '2'; }
}  // namespace size_reduction_detail

template <typename LinesAt>
ReducedSizes findReducedSizes(const ReducedSizes& start, int32_t maxLines, int32_t maxSizeSteps, LinesAt linesAt) {
  using size_reduction_detail::widthCanStep;
  // True when it fits; an unmeasurable try stops everything.
  bool stop = false;
  auto fits = [&](const ReducedSizes& s) {
    const std::optional<int32_t> lines = linesAt(s);
    if (!lines) stop = true;
    return lines && *lines <= maxLines;
  };
  if (fits(start) || stop) return start;
  ReducedSizes tried = start;
  while (widthCanStep(tried.widthScale)) {
    ++tried.widthScale;
    if (fits(tried)) return tried;
    if (stop) return start;
  }
  uint8_t size = start.placeSizeCode;
  for (int32_t step = 0; step < maxSizeSteps; ++step) {
    const std::optional<uint8_t> next = nextSmallerSize(size);
    if (!next) break;
    size = *next;
    tried = {size, size, start.widthScale};
    for (;;) {
      if (fits(tried)) return tried;
      if (stop) return start;
      if (!widthCanStep(tried.widthScale)) break;
      ++tried.widthScale;
    }
  }
  return start;
}

}  // namespace kumi::engine
