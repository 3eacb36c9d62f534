#pragma once
// Where each reading sits, found on the placed cells of the base text.
//
// The base text keeps the markup characters, so walking its cells the way
// the split walked the text finds, for the k-th ruby-open cell, the base of
// reading k: the cell just before it (mono ruby), or the group's first cell
// that takes room (group ruby; the group-open cell when none does). Looking
// at the cells rather than at text positions keeps the anchors right when
// the composition rewrote the text (space removal, name patterns).
//
// Each anchor also tells how far justification spread a group: the room the
// line (or column) added between the group's characters, when they all
// stand on the anchor's line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/compose/char_cell.h"
#include "engine/compose/ruby/ruby_table.h"

namespace kumi::engine {

struct RubyAnchor {
  size_t cell = 0;
  int32_t spread = 0;  // room added inside the group along the line, 0 for mono ruby
};

// One entry for each of the first `readings` readings; empty where a
// reading has no base (a ruby-open character that starts the text).
// `horizontal` says which placed coordinate runs along the line.
std::vector<std::optional<RubyAnchor>> findRubyAnchors(std::span<const CharCell> cells, const RubyTable& table,
                                                       size_t readings, bool horizontal);

}  // namespace kumi::engine
