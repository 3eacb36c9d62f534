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
// A group's width is counted in base advances of the ruby size table: a
// whole one for each base character, a half for the second marker character,
// a quarter for the third. At most 40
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
  // A group's base characters: whole, half (second marker) and quarter
  // (third marker) ones.
  int32_t wholes = 0;
  int32_t halves = 0;
  int32_t quarters = 0;

  int32_t width(int32_t rubyAlong) const { return static_cast<int32_t>(length) * rubyAlong; }
  // The group's width along the line for a base advance; 0 for mono ruby.
  int32_t groupWidth(int32_t baseAdvance) const {
    return wholes * baseAdvance + halves * (baseAdvance / 2) + quarters * (baseAdvance / 4);
  }
};

struct RubySplit {
  InternalText base;                  // classes move with their characters
  std::vector<RubyReading> readings;  // in text order, at most kMaxReadings
};

void splitRuby(const InternalText& text, const RubyTable& table, RubySplit& out);

}  // namespace kumi::engine
