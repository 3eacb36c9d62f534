#pragma once
// The emphasis ranges of the text being composed: which cells each covers
// and which KZ entry decorates it. Marked with line breaking, read during
// placement; built anew for every round of cell building.
#include <cstddef>
#include <vector>

namespace kumi::engine {

struct EmphasisRange {
  size_t first = 0;  // the first and last cell of the range
  size_t last = 0;
  size_t entry = 0;  // the KZ entry whose end character closed it
  bool operator==(const EmphasisRange&) const = default;
};

using EmphasisRanges = std::vector<EmphasisRange>;

}  // namespace kumi::engine
