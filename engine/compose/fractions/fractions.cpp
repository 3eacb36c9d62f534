#include "engine/compose/fractions/fractions.h"

#include <optional>
#include <string_view>

#include "engine/compose/saturate.h"
#include "engine/compose/stage_seams.h"
#include "engine/core/engine.h"
#include "engine/core/nested_call.h"
#include "engine/core/size_code.h"

namespace kumi::engine {
namespace {

constexpr size_t kNumeratorField = 1;
constexpr size_t kDenominatorField = 7;

FractionText partText(Entry entry, size_t firstField) {
  FractionText text{};
  for (size_t i = 0; i < 5; ++i) {
    const size_t pos = (firstField + i) * 4;
    if (pos + 2 > entry.size()) break;
    text[2 * i] = static_cast<char>(entry[pos]);
    text[2 * i + 1] = static_cast<char>(entry[pos + 1]);
  }
  return text;
}

// How far a part's line reaches past the trigger's room on either side.
constexpr int32_t kPartSlack = 1 << 20;

// Numerator or denominator: one line centred on the trigger's room. Its
// digits are made half-width together (digit mode 2). A part wider than the
// room (５００ over a full-width trigger) would break into a second line
// over the bar and the denominator; its line reaches kPartSlack past the
// room on both sides instead, which centres it exactly as a line of the
// room's length would be, overhanging both edges evenly.
CallRecord partCall(const CallRecord& outer, const FractionLayout& at, int32_t originY, const FractionText& text) {
  CallRecord part = outer;
  part.recordKind = {'B', '2'};
  // Every unit counts as full-width: with J the part would take the classes
  // of whichever text came before it (the outer one), so a lone digit after
  // a half-width character would shrink.
  part.textCodeFlag = 'Z';
  part.sizeDownFlag = '0';
  part.digitMode = '2';
  part.keepTogether = '0';
  part.originX = wrapAdd(at.x, -int64_t{kPartSlack});
  part.originY = originY;
  part.blockExtent = at.baseAdvance;
  part.blockAlign = '1';
  part.linePitch = at.baseAdvance;
  part.lineLength = wrapAdd(at.width, 2 * int64_t{kPartSlack});
  part.lineAlign = 'S';
  part.coord1 = 0;
  setCallText(part, std::string_view(text.data(), text.size()));
  return part;
}

CallRecord barCall(const CallRecord& outer, const FractionLayout& at) {
  CallRecord bar = outer;
  bar.recordKind = {'K', ' '};
  bar.sizeDownFlag = '0';
  bar.ruleType = 'Y';
  bar.ruleStyle = {'T', 'O', 'Y', ' '};  // a thin line in no colour of its own
  bar.coord1 = at.barY;
  bar.coord2 = at.x;
  bar.coord3 = wrapAdd(at.x, at.width);
  return bar;
}

// Set while a fraction's parts are being composed. A trigger inside a part
// is written as itself: a fraction in a numerator means nothing, and parts
// expanding their own triggers would multiply the calls at every level.
// The engine runs on its caller's one thread and the count is always back
// to 0 when a fraction is done, so no other engine sees it.
thread_local int partsBeingSet = 0;

struct SettingParts {
  SettingParts() { ++partsBeingSet; }
  ~SettingParts() { --partsBeingSet; }
  SettingParts(const SettingParts&) = delete;
  SettingParts& operator=(const SettingParts&) = delete;
};

}  // namespace

int32_t fractionScaleTenths(char heightScale) {
  if (heightScale >= '1' && heightScale <= '5') return 10 - (heightScale - '0');
  return 10;
}

FractionLayout fractionLayout(int32_t y, int32_t x, int32_t width, int32_t baseAdvance, char heightScale) {
  const auto half = static_cast<int32_t>(int64_t{baseAdvance / 2} * fractionScaleTenths(heightScale) / 10);
  FractionLayout at;
  at.numeratorY = wrapAdd(y, -int64_t{half});
  at.denominatorY = wrapAdd(y, half);
  at.barY = wrapAdd(at.denominatorY, 2);
  at.x = x;
  at.width = width;
  at.baseAdvance = baseAdvance;
  return at;
}

bool writeFraction(Engine& engine, size_t index) {
  const CallRecord& call = engine.record();
  if (call.isVertical() || partsBeingSet > 0) return false;
  const CharCell& cell = engine.cells()[index];
  const std::optional<Entry> entry = engine.tables().find(TableId::BU, cell.code);
  if (!entry) return false;
  // A measuring call writes nothing for the fraction either, and the
  // trigger only takes its room.
  if (call.measureOnly()) return true;
  // No room to nest (a fraction deep inside ruby and size reduction): the
  // trigger stays an ordinary character.
  if (engine.nestingDepth() >= kMaxNestingDepth) return false;
  const SettingParts parts;
  const CallRecord outer = call;  // the parts' calls are built from it
  const FractionLayout at = fractionLayout(cell.placedY, cell.placedX, cell.advance,
                                           unitsOfSizeCode(outer.charSizeCode), outer.heightScale);
  callNested(engine, partCall(outer, at, at.numeratorY, partText(*entry, kNumeratorField)));
  callNested(engine, barCall(outer, at));
  callNested(engine, partCall(outer, at, at.denominatorY, partText(*entry, kDenominatorField)));
  return true;
}

}  // namespace kumi::engine
