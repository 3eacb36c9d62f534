#pragma once
// Names set into a fixed number of cells (kinds B5, B6, B7).
//
// Before composition the text is rewritten by a pattern chosen by where the
// caller put ideographic spaces in its first ten units: the key. The pattern
// says, position by position, whether the next character of the name comes
// (its own spaces dropped), or an ideographic or a half-em space is put in.
// The rewritten text is then composed as any horizontal text; a justified
// line spreads the cells over its length.
//
// The three tables are fixed data (name_pattern_tables.cpp); a key not in its
// table drops the name's spaces and adds none.
#include <array>
#include <span>
#include <string_view>

#include "engine/text/internal_text.h"

namespace kumi::engine {

// One row of a table: key and pattern, ten characters each. In a key '1'
// stands for a character and '0' for an ideographic space or a position past
// the end. In a pattern '0' takes the next character, '1' puts in an
// ideographic space, '2' a half-em space.
struct NamePattern {
  std::string_view key;
  std::string_view pattern;
};

constexpr size_t kNameKeyLength = 10;
using NameKey = std::array<char, kNameKeyLength>;

// The number of cells of a name kind: 5, 6 or 7 for B5, B6, B7; 0 for any
// other kind.
int nameCellsOf(const std::array<char, 2>& recordKind);

// The table of a name kind (5, 6 or 7 cells); empty for any other number.
std::span<const NamePattern> namePatternTable(int cells);

// The key of a text (units up to its end).
NameKey nameKey(std::span<const Unit> units);

// Whether a name fits its kind's patterns: the unit after the longest name
// the kind takes (the 7th for B5, 8th for B6, 9th for B7) is past the end or
// an ideographic space. Longer names are composed as given.
bool nameWithinLimit(int cells, std::span<const Unit> units);

// The pattern for a key: the first row that matches, else all '0'.
std::string_view namePatternFor(int cells, const NameKey& key);

// Rewrites the text of a name kind by its pattern, classes moving with their
// characters (spaces put in are full-width). Returns false, and leaves the
// text as it was, when `cells` is no name kind or the name is over the limit.
bool applyNamePattern(int cells, InternalText& text);

}  // namespace kumi::engine
