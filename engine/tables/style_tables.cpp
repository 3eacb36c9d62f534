/*
 * Holds each style table as raw bytes, with a sorted key index and a code filter beside it. define
 * converts a definition text, matches its first two bytes against kTableSpecs in order, copies the
 * entries behind a fresh end mark and then reindexes every table. find checks the filter, then
 * binary-searches the index. entryAt and storage read the bytes directly.
 */
#include "engine/tables/style_tables.h"

#include <algorithm>

namespace kumi::engine {

// Storage per table is capacity times entry size plus the end mark, so HT takes 40 × 10 + 8 = 408
// bytes.
const std::array<TableSpec, kTableCount> kTableSpecs = {{
    {TableId::HT, "HT", 40, 10},   {TableId::PC, "PC", 36, 100}, {TableId::PD, "PD", 8, 300},
    {TableId::CA, "CA", 20, 300},  {TableId::GT, "GT", 4, 100},  {TableId::GM, "GM", 4, 100},
    {TableId::RJ, "RJ", 4, 200},   {TableId::DS, "DS", 4, 100},  {TableId::DE, "DE", 4, 100},
    {TableId::BR, "BR", 4, 100},   {TableId::TB, "TB", 12, 200}, {TableId::TA, "TA", 12, 200},
    {TableId::DB, "DB", 14, 71},   {TableId::GA, "GA", 20, 21},  {TableId::RB, "RB", 32, 1},
    {TableId::KZ, "KZ", 24, 300},  {TableId::BU, "BU", 52, 20},
}};

namespace {

constexpr size_t kEndMarkBytes = 8;
constexpr size_t kLineFormatsReset = 101;

size_t indexOf(TableId id) { return static_cast<size_t>(id); }

// Where the definition ends: the first 0xFF byte or "FF"/"ff" pair, outside
// any two-byte character. 0xFF is never a trail byte, so it ends the text even
// right after a lead byte.
size_t findEndMark(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    const auto b = static_cast<uint8_t>(t[i]);
    if (b == 0xFF) return i;
    // A trail byte that is 'F' was already skipped with its lead byte below, so it never starts
    // the pair.
    if (i + 1 < t.size() && ((t[i] == 'F' && t[i + 1] == 'F') || (t[i] == 'f' && t[i + 1] == 'f'))) {
      return i;
    }
    // A lead byte just before 0xFF is not paired, so that 0xFF is still found at the next step.
    if (isSjisLeadByte(b) && i + 1 < t.size() && static_cast<uint8_t>(t[i + 1]) != 0xFF) ++i;
  }
  return t.size();
}

}  // namespace

const TableSpec& specOf(TableId id) { return kTableSpecs[indexOf(id)]; }

// Big-endian from the field's first two bytes; 0 when those bytes lie past the entry.
Unit fieldCode(Entry entry, size_t field) {
  const size_t pos = field * 4;
  if (pos + 2 > entry.size()) return 0;
  return static_cast<Unit>((entry[pos] << 8) | entry[pos + 1]);
}

// Reads leading blanks, one '-', then digits up to the first other byte: "  -5" gives -5, "12ab"
// gives 12, and four NULs give 0.
int32_t fieldNumber(Entry entry, size_t field) {
  const size_t pos = field * 4;
  if (pos + 4 > entry.size()) return 0;
  int32_t value = 0;
  size_t i = pos;
  while (i < pos + 4 && entry[i] == ' ') ++i;
  bool negative = false;
  if (i < pos + 4 && entry[i] == '-') {
    negative = true;
    ++i;
  }
  for (; i < pos + 4 && entry[i] >= '0' && entry[i] <= '9'; ++i) value = value * 10 + (entry[i] - '0');
  return negative ? -value : value;
}

std::string_view fieldText(Entry entry, size_t field) {
  const size_t pos = field * 4;
  if (pos + 4 > entry.size()) return {};
  return {reinterpret_cast<const char*>(entry.data() + pos), 4};
}

ConvertedDefinition convertDefinition(std::string_view text) {
  // A mark after byte 2000 is not seen, and the end is then byte 2000.
  text = text.substr(0, std::min<size_t>(text.size(), 2000));
  const size_t end = findEndMark(text);
  ConvertedDefinition out;
  out.lengthBeforeMark = end;
  out.bytes.assign(text.begin(), text.begin() + static_cast<ptrdiff_t>(end));
  std::vector<uint8_t>& b = out.bytes;
  size_t i = 0;
  while (i < end) {
    // Four blanks where the scan stands become NULs; a lead byte that is last before the mark
    // stays as given.
    if (i + 4 <= end && b[i] == ' ' && b[i + 1] == ' ' && b[i + 2] == ' ' && b[i + 3] == ' ') {
      std::fill_n(b.begin() + static_cast<ptrdiff_t>(i), 4, 0);
      i += 4;
    } else if (isSjisLeadByte(b[i]) && i + 1 < end) {
      const Unit jis = sjisToJis(static_cast<uint16_t>((b[i] << 8) | b[i + 1]));
      b[i] = static_cast<uint8_t>(jis >> 8);
      b[i + 1] = static_cast<uint8_t>(jis & 0xFF);
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

StyleTables::StyleTables() {
  for (const TableSpec& s : kTableSpecs) {
    // Every byte starts as 0xFF, so each table starts empty.
    storage_[indexOf(s.id)].assign(s.capacity * s.entrySize + kEndMarkBytes, 0xFF);
  }
  reindex();
}

void StyleTables::reindex() {
  for (const TableSpec& spec : kTableSpecs) {
    const size_t t = indexOf(spec.id);
    const std::vector<uint8_t>& st = storage_[t];
    size_t n = 0;
    while ((n + 1) * spec.entrySize <= st.size() - kEndMarkBytes && st[n * spec.entrySize] != 0xFF) ++n;
    counts_[t] = n;
    std::vector<Key>& keys = index_[t];
    keys.clear();
    keys.reserve(n);
    filter_[t].fill(0);
    for (size_t i = 0; i < n; ++i) {
      const Unit code = fieldCode(Entry(st).subspan(i * spec.entrySize, spec.entrySize), 0);
      keys.push_back({code, static_cast<uint32_t>(i)});
      // One bit per run of 16 codes: code 0x2422 sets bit 578, which is word 9, bit 2.
      const size_t bit = code >> kFilterShift;
      filter_[t][bit / 64] |= uint64_t{1} << (bit % 64);
    }
    // Stable: among equal codes the earliest entry comes first, as a scan finds it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.code < b.code; });
  }
}

void StyleTables::resetLineFormats(TableId id) {
  std::vector<uint8_t>& st = storage_[indexOf(id)];
  const size_t size = specOf(id).entrySize;
  // Bytes 4 to 11 of the first 101 entries become '0'. store overwrites only the entries it is
  // given, so after a 3-entry TB definition, entries 3 to 100 keep "00000000" there.
  for (size_t line = 0; line < kLineFormatsReset && (line + 1) * size <= st.size(); ++line) {
    std::fill_n(st.begin() + static_cast<ptrdiff_t>(line * size + 4), 8, '0');
  }
}

void StyleTables::store(TableId id, std::span<const uint8_t> entries, bool& overflow) {
  const TableSpec& spec = specOf(id);
  // Room holds whole entries only: a GT text of 120 entries keeps the first 100.
  const size_t room = spec.capacity * spec.entrySize;
  size_t keep = entries.size();
  if (keep > room) {
    keep = room;  // whole entries that fit; the rest is refused
    overflow = true;
  }
  std::vector<uint8_t>& st = storage_[indexOf(id)];
  std::copy_n(entries.begin(), keep, st.begin());
  std::fill_n(st.begin() + static_cast<ptrdiff_t>(keep), kEndMarkBytes, 0xFF);
}

DefineOutcome StyleTables::define(std::string_view text) {
  DefineOutcome out;
  // Taken from the raw text, so the caller can name the table even when nothing matches.
  out.tableName.assign(text.substr(0, std::min<size_t>(2, text.size())));
  const ConvertedDefinition def = convertDefinition(text);
  // The length counts the name field: 4 name bytes plus 9 entry bytes give 13, a boundary error.
  out.boundaryError = def.lengthBeforeMark % 4 != 0;
  if (def.bytes.size() < 2) return out;
  const TableSpec* spec = nullptr;
  for (const TableSpec& s : kTableSpecs) {
    if (def.bytes[0] == static_cast<uint8_t>(s.name[0]) && def.bytes[1] == static_cast<uint8_t>(s.name[1])) {
      spec = &s;
      break;
    }
  }
  if (spec == nullptr) return out;
  out.matched = true;
  std::span<const uint8_t> entries;
  // A text of only the name stores zero entries: the mark goes to byte 0 and the table is empty.
  if (def.bytes.size() > 4) entries = std::span<const uint8_t>(def.bytes).subspan(4);
  bool overflow = false;
  if (spec->id == TableId::TB) {
    resetLineFormats(TableId::TB);
    store(TableId::TB, entries, overflow);
  } else if (spec->id == TableId::TA) {
    // A TA definition also fills TB with the same entries, each cut to its own capacity.
    resetLineFormats(TableId::TB);
    resetLineFormats(TableId::TA);
    store(TableId::TB, entries, overflow);
    store(TableId::TA, entries, overflow);
  } else {
    store(spec->id, entries, overflow);
  }
  out.boundaryError = out.boundaryError || overflow;
  reindex();
  return out;
}

std::span<const uint8_t> StyleTables::storage(TableId id) const { return storage_[indexOf(id)]; }

bool StyleTables::isEmpty(TableId id) const { return storage_[indexOf(id)][0] == 0xFF; }

size_t StyleTables::entryCount(TableId id) const { return counts_[indexOf(id)]; }

Entry StyleTables::entry(TableId id, size_t index) const {
  if (index >= entryCount(id)) return {};
  return entryAt(id, index);
}

Entry StyleTables::entryAt(TableId id, size_t index) const {
  const size_t size = specOf(id).entrySize;
  const std::vector<uint8_t>& st = storage_[indexOf(id)];
  // Bounded by the storage, not by entryCount.
  if ((index + 1) * size > st.size()) return {};
  return Entry(st).subspan(index * size, size);
}

// Scans linearly in entry order, because the index and filter cover only the first field.
std::optional<Entry> StyleTables::findByField(TableId id, size_t field, Unit code) const {
  const size_t n = entryCount(id);
  for (size_t i = 0; i < n; ++i) {
    const Entry e = entryAt(id, i);
    if (fieldCode(e, field) == code) return e;
  }
  return std::nullopt;
}

std::optional<Entry> StyleTables::search(TableId id, Unit code) const {
  const std::vector<Key>& keys = index_[indexOf(id)];
  // The stable sort makes this the earliest entry with the code, the one a scan would find.
  const auto it = std::lower_bound(keys.begin(), keys.end(), code, [](const Key& k, Unit c) { return k.code < c; });
  if (it == keys.end() || it->code != code) return std::nullopt;
  return entryAt(id, it->index);
}

}  // namespace kumi::engine
