#include "engine/compose/ruby/ruby_table.h"

namespace kumi::engine {
namespace {

constexpr uint8_t kEndMarkByte = 0xFF;

// The character of a field; 0 when the field is empty or is end mark.
Unit characterOf(Entry entry, size_t field) {
  const size_t pos = field * 4;
  if (pos + 2 > entry.size() || entry[pos] == kEndMarkByte) return 0;
  return fieldCode(entry, field);
}

}  // namespace

std::optional<RubyTable> activeRubyTable(const StyleTables& tables) {
  const Entry e = tables.entryAt(TableId::RB, 0);
  if (e.size() < 32 || e[4] == kEndMarkByte) return std::nullopt;
  RubyTable t;
  t.shrink = e[0] == 'S';
  t.groupOpen = characterOf(e, 1);
  t.groupClose = characterOf(e, 2);
  t.rubyOpen = characterOf(e, 3);
  t.rubyClose = characterOf(e, 4);
  t.halfMarker = characterOf(e, 6);
  t.quarterMarker = characterOf(e, 7);
  if (t.rubyOpen == 0) return std::nullopt;
  return t;
}

}  // namespace kumi::engine
