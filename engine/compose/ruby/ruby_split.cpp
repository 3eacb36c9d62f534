#include "engine/compose/ruby/ruby_split.h"

namespace kumi::engine {
namespace {

class Splitter {
 public:
  Splitter(const RubyTable& table, int32_t baseAdvance, RubySplit& out)
      : table_(table), baseAdvance_(baseAdvance), out_(out) {}

  void take(Unit u, char cls) {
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
      groupWidth_ = 0;
    } else if (u == table_.rubyOpen) {
      startReading();
    } else if (inGroup_ && !table_.isMarkup(u)) {
      groupWidth_ += u == table_.halfMarker      ? baseAdvance_ / 2
                     : u == table_.quarterMarker ? baseAdvance_ / 4
                                                 : baseAdvance_;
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
      r.group = inGroup_;
      r.groupWidth = inGroup_ ? groupWidth_ : 0;
    }
    inGroup_ = false;
  }

  void toBase(Unit u, char cls) {
    out_.base.units[baseLength_] = u;
    out_.base.classes[baseLength_] = cls;
    ++baseLength_;
  }

  const RubyTable& table_;
  int32_t baseAdvance_;
  RubySplit& out_;
  bool inGroup_ = false;
  int32_t groupWidth_ = 0;
  bool inReading_ = false;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t reading_ = kNone;  // kNone past the last kept reading
  size_t baseLength_ = 0;
};

}  // namespace

void splitRuby(const InternalText& text, const RubyTable& table, int32_t baseAdvance, RubySplit& out) {
  out.readings.clear();
  Splitter splitter(table, baseAdvance, out);
  for (size_t i = 0; i < kMaxUnits && text.units[i] != code::kEnd; ++i) {
    splitter.take(text.units[i], text.classes[i]);
  }
  splitter.finish();
}

}  // namespace kumi::engine
