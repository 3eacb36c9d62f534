/*
 * Splits a text into base and readings by feeding each unit and its class through Splitter in
 * order; finish then ends the base. Splitter tracks whether it is inside a group or a reading. It
 * counts a group's characters for the reading that follows it, and copies every unit that is not a
 * reading's own into the base, the ruby-close included.
 */
#include "engine/compose/ruby/ruby_split.h"

namespace kumi::engine {
namespace {

class Splitter {
 public:
  Splitter(const RubyTable& table, RubySplit& out) : table_(table), out_(out) {}

  void take(Unit u, char cls) {
    // Inside a reading only the ruby-close is markup; any other unit, a group-open or ruby-open
    // included, counts as a reading character.
    if (inReading_) {
      if (u == table_.rubyClose) {
        inReading_ = false;
        toBase(u, cls);
      } else if (reading_ != kNone && out_.readings[reading_].length < kMaxReadingChars) {
        RubyReading& r = out_.readings[reading_];
        r.units[r.length++] = u;
      }
      return;
    }
    if (u == table_.groupOpen) {
      inGroup_ = true;
      group_ = {};
    } else if (u == table_.rubyOpen) {
      startReading();
    } else if (inGroup_ && !table_.isMarkup(u)) {
      ++(u == table_.halfMarker ? group_.halves : u == table_.quarterMarker ? group_.quarters : group_.wholes);
    }
    toBase(u, cls);
  }

  void finish() {
    out_.base.units[baseLength_] = code::kEnd;
    for (size_t k = baseLength_; k <= kMaxUnits; ++k) out_.base.classes[k] = 0;
  }

 private:
  void startReading() {
    inReading_ = true;
    reading_ = kNone;
    if (out_.readings.size() < kMaxReadings) {
      reading_ = out_.readings.size();
      RubyReading& r = out_.readings.emplace_back();
      if (inGroup_) {
        r.group = true;
        r.wholes = group_.wholes;
        r.halves = group_.halves;
        r.quarters = group_.quarters;
      }
    }
    // A ruby-open ends the group, so the group's count holds only what came before it.
    inGroup_ = false;
  }

  void toBase(Unit u, char cls) {
    out_.base.units[baseLength_] = u;
    out_.base.classes[baseLength_] = cls;
    ++baseLength_;
  }

  struct GroupCount {
    int32_t wholes = 0, halves = 0, quarters = 0;
  };

  const RubyTable& table_;
  RubySplit& out_;
  bool inGroup_ = false;
  GroupCount group_;
  bool inReading_ = false;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t reading_ = kNone;  // kNone past the last kept reading
  size_t baseLength_ = 0;
};

}  // namespace

void splitRuby(const InternalText& text, const RubyTable& table, RubySplit& out) {
  out.readings.clear();
  Splitter splitter(table, out);
  for (size_t i = 0; i < kMaxUnits && text.units[i] != code::kEnd; ++i) {
    splitter.take(text.units[i], text.classes[i]);
  }
  splitter.finish();
}

}  // namespace kumi::engine
