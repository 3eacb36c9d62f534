// Marking the emphasis ranges of a text, with line breaking.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/compose/emphasis/emphasis.h"
#include "engine/core/engine.h"

namespace kumi::engine {
namespace {

// The first entry in table order whose start (or end) field holds `code`.
std::optional<size_t> firstEntry(const std::vector<EmphasisEntry>& entries, Unit code, bool start) {
  for (size_t e = 0; e < entries.size(); ++e) {
    if ((start ? entries[e].start : entries[e].end) == code) return e;
  }
  return std::nullopt;
}

}  // namespace

EmphasisEntry emphasisEntryOf(Entry entry) {
  EmphasisEntry e;
  e.start = fieldCode(entry, 0);
  e.end = fieldCode(entry, 1);
  e.percentage = fieldNumber(entry, 2);
  const std::string_view kind = fieldText(entry, 3);
  e.kind = kind.empty() ? '\0' : kind[0];
  e.mark = fieldCode(entry, 4);
  e.colour = colourOfNumber(fieldNumber(entry, 5));
  return e;
}

EmphasisRanges markRanges(std::span<CharCell> cells, const StyleTables& tables) {
  EmphasisRanges ranges;
  const size_t count = tables.entryCount(TableId::KZ);
  if (count == 0) return ranges;
  std::vector<EmphasisEntry> entries;
  entries.reserve(count);
  for (size_t e = 0; e < count; ++e) entries.push_back(emphasisEntryOf(tables.entry(TableId::KZ, e)));

  size_t i = 0;
  while (i < cells.size()) {
    // An empty start field is no start character: no cell holds code 0.
    const std::optional<size_t> open = cells[i].code != 0 ? firstEntry(entries, cells[i].code, true) : std::nullopt;
    if (!open) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    std::optional<size_t> close;
    for (; end < cells.size(); ++end) {
      close = firstEntry(entries, cells[end].code, false);
      if (close) break;
    }
    if (end > i + 1) {
      for (size_t k = i + 1; k < end; ++k) {
        cells[k].style = entries[*open].kind;
        cells[k].rangeMark = kInRange;
      }
      cells[end - 1].rangeMark = kRangeEnd;
      // With no end character the range runs to the text's end, decorated
      // by the entry that opened it.
      ranges.push_back({i + 1, end - 1, close.value_or(*open)});
    }
    i = end + 1;  // the end cell opens nothing
  }
  return ranges;
}

void markEmphasisRanges(Engine& engine, size_t cellCount) {
  const std::span<CharCell> cells(engine.cells().data(), std::min(cellCount, kMaxCells));
  engine.emphasisRanges() = markRanges(cells, engine.tables());
}

}  // namespace kumi::engine
