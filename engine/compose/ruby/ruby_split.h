#pragma once
// A text with inline readings split into its base text and its readings.
//
// 「漢（かん）字（じ）」: a reading follows its base character between the
// ruby-open and ruby-close characters (mono ruby). 「【振仮名】（ふりがな）」:
// a group-open character starts a group of base characters whose reading
// follows the group (group ruby). Every character but a reading's own goes
// into the base text, the markup characters included, so that the base
// cells show where each reading belongs (ruby_anchors.h); a client gives
// them a PD percentage of 0 so that they take no room.
//
// A group's width is counted from the ruby table's base advance, a half of
// it for the second marker character, a quarter for the third. At most 40
// readings of at most 20 characters are kept: later readings and longer
// readings' further characters are dropped. A reading whose ruby-close
// never comes ends with the text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/compose/ruby/ruby_table.h"
#include "engine/text/internal_text.h"

namespace kumi::engine {

constexpr size_t kMaxReadings = 40;
constexpr size_t kMaxReadingChars = 20;

struct RubyReading {
  std::array<Unit, kMaxReadingChars> units{};
  size_t length = 0;
  bool group = false;
  int32_t groupWidth = 0;  // a group's base characters, along the line

  int32_t width(int32_t rubyAlong) const { return static_cast<int32_t>(length) * rubyAlong; }
};

struct RubySplit {
  InternalText base;                  // classes move with their characters
  std::vector<RubyReading> readings;  // in text order, at most kMaxReadings
};

// `baseAdvance` is the ruby table's advance of one base character.
void splitRuby(const InternalText& text, const RubyTable& table, int32_t baseAdvance, RubySplit& out);

}  // namespace kumi::engine
