#include "engine/compose/ruby/ruby_anchors.h"

namespace kumi::engine {
namespace {

int32_t alongOf(const CharCell& c, bool horizontal) { return horizontal ? c.placedX : c.placedY; }

// The group from `open` to the ruby-open cell `end`: its first cell that
// takes room, and the room justification put between its characters.
RubyAnchor groupAnchor(std::span<const CharCell> cells, size_t open, size_t end, bool horizontal) {
  size_t first = open;
  for (size_t i = open + 1; i < end; ++i) {
    if (cells[i].advance > 0) {
      first = i;
      break;
    }
  }
  RubyAnchor a{first, 0};
  if (first == open) return a;
  int64_t advances = 0;
  size_t last = first;
  for (size_t i = first; i < end; ++i) {
    if (cells[i].line != cells[first].line) return a;  // broken over lines: no one line's spread
    if (cells[i].advance == 0) continue;
    advances += cells[i].advance;
    last = i;
  }
  // Half-width characters paired across a column share a place, so there
  // the span comes out short: such a group gets less spread, never more.
  const int64_t span = int64_t{alongOf(cells[last], horizontal)} + cells[last].advance - alongOf(cells[first], horizontal);
  if (span > advances) a.spread = static_cast<int32_t>(span - advances);
  return a;
}

}  // namespace

std::vector<std::optional<RubyAnchor>> findRubyAnchors(std::span<const CharCell> cells, const RubyTable& table,
                                                       size_t readings, bool horizontal) {
  std::vector<std::optional<RubyAnchor>> anchors(readings);
  size_t k = 0;
  std::optional<size_t> groupOpen;
  for (size_t i = 0; i < cells.size() && k < readings; ++i) {
    const Unit u = cells[i].code;
    if (u == table.groupOpen) {
      groupOpen = i;
    } else if (u == table.rubyOpen) {
      if (groupOpen) {
        anchors[k] = groupAnchor(cells, *groupOpen, i, horizontal);
      } else if (i > 0) {
        anchors[k] = RubyAnchor{i - 1, 0};
      }
      ++k;
      groupOpen.reset();
    }
  }
  return anchors;
}

}  // namespace kumi::engine
