#pragma once
// The RB table read for one call: which characters mark up readings.
//
// Its one entry holds eight four-byte fields: the shrink flag (S), group
// open, group close, ruby open, ruby close and three marker characters. The
// first marker is unused; the second counts half a base advance in a group,
// the third a quarter. A field that is empty (NULs) or lies in the end mark
// (a short definition) names no character.
#include <optional>

#include "engine/tables/style_tables.h"
#include "engine/text/codes.h"

namespace kumi::engine {

struct RubyTable {
  bool shrink = false;   // long readings are reduced in size to fit
  Unit groupOpen = 0;
  Unit groupClose = 0;
  Unit rubyOpen = 0;
  Unit rubyClose = 0;
  Unit halfMarker = 0;     // the second marker
  Unit quarterMarker = 0;  // the third marker

  // True for the four characters that mark up readings and take no part in
  // the base text's measure.
  bool isMarkup(Unit u) const {
    return u != 0 && (u == groupOpen || u == groupClose || u == rubyOpen || u == rubyClose);
  }
};

// The table when ruby is on: its group-open field has been defined and its
// ruby-open field names a character. Otherwise texts are set as plain text.
std::optional<RubyTable> activeRubyTable(const StyleTables& tables);

}  // namespace kumi::engine
