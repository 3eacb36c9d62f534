#include "engine/compose/names/name_patterns.h"

#include <algorithm>

namespace kumi::engine {
namespace {

constexpr std::string_view kNoPattern = "0000000000";

std::span<const Unit> untilEnd(const InternalText& text) { return {text.units.data(), text.length()}; }

}  // namespace

int nameCellsOf(const std::array<char, 2>& kind) {
  if (kind[0] != 'B') return 0;
  switch (kind[1]) {
    case '5': return 5;
    case '6': return 6;
    case '7': return 7;
    default: return 0;
  }
}

NameKey nameKey(std::span<const Unit> units) {
  NameKey key;
  key.fill('0');
  for (size_t i = 0; i < std::min(units.size(), kNameKeyLength); ++i) {
    if (units[i] != code::kIdeographicSpace) key[i] = '1';
  }
  return key;
}

bool nameWithinLimit(int cells, std::span<const Unit> units) {
  // B5 takes names up to six units, B6 seven, B7 eight.
  const size_t limit = static_cast<size_t>(cells) + 1;
  return units.size() <= limit || units[limit] == code::kIdeographicSpace;
}

std::string_view namePatternFor(int cells, const NameKey& key) {
  const std::string_view k(key.data(), key.size());
  for (const NamePattern& row : namePatternTable(cells)) {
    if (row.key == k) return row.pattern;
  }
  return kNoPattern;
}

bool applyNamePattern(int cells, InternalText& text) {
  if (namePatternTable(cells).empty()) return false;
  const std::span<const Unit> in = untilEnd(text);
  if (!nameWithinLimit(cells, in)) return false;
  const std::string_view pattern = namePatternFor(cells, nameKey(in));

  InternalText out = text;  // the classes past the end stay as they were
  out.units.fill(code::kEnd);
  size_t next = 0;
  size_t written = 0;
  // Past the pattern every position takes a character, so a name longer than
  // the pattern keeps its tail. Spaces put in never outnumber the spaces
  // dropped from a name of ten units or more, so the text never grows past
  // its room; the bound only keeps the walk inside it.
  for (size_t pos = 0; written < kMaxUnits; ++pos) {
    while (next < in.size() && in[next] == code::kIdeographicSpace) ++next;
    if (next == in.size()) break;
    const char step = pos < pattern.size() ? pattern[pos] : '0';
    if (step == '0') {
      out.units[written] = in[next];
      out.classes[written] = text.classes[next];
      ++next;
    } else {
      out.units[written] = step == '1' ? code::kIdeographicSpace : code::kHalfEmSpace;
      out.classes[written] = 'K';
    }
    ++written;
  }
  text = out;
  return true;
}

}  // namespace kumi::engine
