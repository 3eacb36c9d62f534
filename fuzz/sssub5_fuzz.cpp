// The engine's entry with arbitrary fields, texts and table definitions.
//
// The input is cut into the character fields (each at its fixed width, any
// bytes), four integers and the text; the command is never O or C, so no file
// is touched. A fresh engine is not needed: state carrying over from call to
// call is part of what is fuzzed. A first kind byte from 0xF0 up picks one of
// the text kinds (pickNamedKind); 0xEE does so too after defining a KZ table
// from the text, whose start and end characters it then puts into the text
// (emphasisCalls); one from 0xE0 to 0xED makes a call through the engine's
// nested calls (pickNestedMode): size reduction, fractions, both; one from
// 0xD0 to 0xDF a text with ruby (pickRubyMode).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

struct Cursor {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t byte() { return pos < size ? data[pos++] : 0; }
  int32_t int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
    return static_cast<int32_t>(v);
  }
  // The next N bytes, zeros past the end (copied in one go: GCC's -O3
  // overflow warning misreads the byte-by-byte loop).
  template <size_t N>
  void fill(std::array<char, N>& field) {
    const size_t n = std::min(N, size - std::min(size, pos));
    field.fill('\0');
    if (n > 0) std::memcpy(field.data(), data + pos, n);
    pos += n;
  }
};

// Random bytes almost never spell a kind the engine treats apart (two exact
// letters), so a first kind byte from 0xF0 up picks one by the second byte;
// other bytes still give the kinds as they come.
void pickNamedKind(std::array<char, 2>& kind) {
  static constexpr const char* kKinds[] = {"B5", "B6", "B7", "V0", "U0", "J0", "JV", "JU", "A1", "B2"};
  if (static_cast<uint8_t>(kind[0]) < 0xF0) return;
  const char* k = kKinds[static_cast<uint8_t>(kind[1]) % std::size(kKinds)];
  kind = {k[0], k[1]};
}

// Emphasis: the first text byte says how many 24-byte KZ entries follow
// (one to eight); they are defined as the table, and the rest of the text is
// composed with every byte below 0x08 standing for the start (even) or end
// (odd) character of entry (byte / 2), so that ranges open and close, nest
// and run to the text's end.
struct EmphasisText {
  std::vector<char> definition;
  std::vector<char> text;
};

EmphasisText emphasisTexts(const uint8_t* data, size_t size) {
  EmphasisText out;
  if (size == 0) return out;
  const size_t entries = data[0] % 8 + 1;
  const size_t defBytes = std::min(size - 1, entries * 24);
  const uint8_t* def = data + 1;
  // Built from one string, not from initializer lists, which GCC 12 at -O2
  // wrongly reports as writing out of bounds.
  std::string definition = "KZ  ";
  definition.append(reinterpret_cast<const char*>(def), defBytes);
  definition.append("FF");
  out.definition.assign(definition.begin(), definition.end());
  for (size_t i = 1 + defBytes; i < size; ++i) {
    const uint8_t b = data[i];
    const size_t at = (b / 2) * 24 + (b % 2) * 4;  // the entry's start or end field
    if (b < 0x08 && at + 2 <= defBytes) {
      out.text.push_back(static_cast<char>(def[at]));
      out.text.push_back(static_cast<char>(def[at + 1]));
    } else {
      out.text.push_back(static_cast<char>(b));
    }
  }
  return out;
}

// A buffer of at least 2048 bytes holding `bytes` and a NUL.
std::vector<char> callBuffer(const std::vector<char>& bytes) {
  std::vector<char> buffer(std::max<size_t>(bytes.size() + 1, 2048), '\0');
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  return buffer;
}

// Random bytes almost never give the size-down flag S, nor a BU table whose
// trigger is in the text. A first kind byte from 0xE0 to 0xED picks, by the
// second: a size-reduced caption (B2, A1 or the flowing V0), a text whose
// first character is made a BU trigger (its next 48 bytes the parts) before
// it is composed, or both.
struct NestedMode {
  bool sizeDown = false;
  bool fraction = false;
};

NestedMode pickNestedMode(std::array<char, 2>& kind, std::array<char, 1>& sizeDown) {
  const auto first = static_cast<uint8_t>(kind[0]);
  if (first < 0xE0 || first > 0xED) return {};
  static constexpr const char* kKinds[] = {"B2", "A1", "V0"};
  const auto second = static_cast<uint8_t>(kind[1]);
  const char* k = kKinds[second % std::size(kKinds)];
  kind = {k[0], k[1]};
  NestedMode mode;
  mode.sizeDown = (second / 3) % 3 != 1;
  mode.fraction = (second / 3) % 3 != 0;
  if (mode.sizeDown) sizeDown[0] = 'S';
  return mode;
}

// Defines BU from the text: its first four bytes the trigger field, the
// following 48 the parts and spares.
void defineFractionsFrom(kumi::engine::Engine& e, const std::vector<char>& text) {
  std::vector<char> def = {'B', 'U', ' ', ' '};
  for (size_t i = 0; i < 52; ++i) def.push_back(i < text.size() ? text[i] : ' ');
  for (char c : {'F', 'F', '\0'}) def.push_back(c);
  def.resize(std::max<size_t>(def.size(), 2048), '\0');
  char command[] = "L ", selector[] = "P ", none[] = "    ", kind[] = "P ";
  kumi::engine::CallArgs args{};
  args.command = command;
  args.resultSelector = selector;
  args.sizeDownFlag = none;
  args.recordKind = kind;
  args.text = def.data();
  e.call(args);
}

// Random bytes almost never define RB nor spell its markup. A first kind
// byte from 0xD0 to 0xDF picks, by the second, a kind, the shrink flag, the
// size-down flag and whether the markup takes no room; RB is defined with
// 【 】 （ ） as group and ruby marks and ・ ， as the half and quarter
// markers, and the text's bytes 0x01 to 0x06 become those six characters.
// RB is defined empty again after the call, so other inputs stay plain.
struct RubyMode {
  bool on = false;
  bool shrink = false;
  bool markupTakesNoRoom = false;
};

RubyMode pickRubyMode(std::array<char, 2>& kind, std::array<char, 1>& sizeDown) {
  const auto first = static_cast<uint8_t>(kind[0]);
  if (first < 0xD0 || first > 0xDF) return {};
  static constexpr const char* kKinds[] = {"B2", "J0", "V0", "JV", "U0", "JU", "B5", "A1"};
  const auto second = static_cast<uint8_t>(kind[1]);
  const char* k = kKinds[second % std::size(kKinds)];
  kind = {k[0], k[1]};
  RubyMode mode;
  mode.on = true;
  mode.shrink = (second & 0x08) != 0;
  mode.markupTakesNoRoom = (second & 0x20) == 0;
  if ((second & 0x10) != 0) sizeDown[0] = 'S';
  return mode;
}

// The six ruby characters in Shift_JIS, for the bytes 0x01 to 0x06.
constexpr const char* kRubyMarks[] = {"\x81\x79", "\x81\x7A", "\x81\x69", "\x81\x6A", "\x81\x45", "\x81\x43"};

std::vector<uint8_t> withRubyMarks(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  out.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] >= 1 && data[i] <= 6) {
      const char* m = kRubyMarks[data[i] - 1];
      out.push_back(static_cast<uint8_t>(m[0]));
      out.push_back(static_cast<uint8_t>(m[1]));
    } else {
      out.push_back(data[i]);
    }
  }
  return out;
}

void defineTable(kumi::engine::Engine& e, std::string definition) {
  std::vector<char> def(definition.begin(), definition.end());
  def.resize(std::max<size_t>(def.size() + 1, 2048), '\0');
  char command[] = "L ", selector[] = "P ", none[] = "    ", kind[] = "P ";
  kumi::engine::CallArgs args{};
  args.command = command;
  args.resultSelector = selector;
  args.sizeDownFlag = none;
  args.recordKind = kind;
  args.text = def.data();
  e.call(args);
}

void defineRuby(kumi::engine::Engine& e, const RubyMode& mode) {
  std::string rb = mode.shrink ? "RB  S   " : "RB      ";
  for (const char* m : {kRubyMarks[0], kRubyMarks[1], kRubyMarks[2], kRubyMarks[3]}) rb += std::string(m) + "  ";
  rb += "    ";  // the unused first marker
  for (const char* m : {kRubyMarks[4], kRubyMarks[5]}) rb += std::string(m) + "  ";
  defineTable(e, rb + "FF");
  std::string pd = "PD  ";
  if (mode.markupTakesNoRoom) {
    for (const char* m : {kRubyMarks[0], kRubyMarks[1], kRubyMarks[2], kRubyMarks[3]}) pd += std::string(m) + "  0   ";
  }
  defineTable(e, pd + "FF");
}

kumi::engine::Engine& engine() {
  static kumi::engine::Engine* e = new kumi::engine::Engine();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  Cursor in{data, size};
  std::array<char, 2> command, selector, kind, rubyOpen, rubyClose, breakChar;
  std::array<char, 1> sizeDown, digit, keep, wscale, hscale, blockAlign, lineAlign, trim, ruleType;
  std::array<char, 4> page, ruleStyle;
  std::array<char, 3> charSize, placeSize, font3;
  for (auto* f : {&command, &selector, &kind, &rubyOpen, &rubyClose, &breakChar}) in.fill(*f);
  for (auto* f : {&sizeDown, &digit, &keep, &wscale, &hscale, &blockAlign, &lineAlign, &trim, &ruleType})
    in.fill(*f);
  in.fill(page);
  in.fill(ruleStyle);
  in.fill(charSize);
  in.fill(placeSize);
  in.fill(font3);
  if (command[0] == 'O' || command[0] == 'C') command[0] = 'L';
  const bool emphasis = static_cast<uint8_t>(kind[0]) == 0xEE;
  if (emphasis) kind[0] = static_cast<char>(0xF0);
  pickNamedKind(kind);
  const NestedMode nested = pickNestedMode(kind, sizeDown);
  const RubyMode ruby = pickRubyMode(kind, sizeDown);
  const int32_t ints[4] = {in.int32(), in.int32(), in.int32(), in.int32()};

  // The text: the rest of the input. Callers pass a NUL-terminated buffer, but
  // a text of 2000 bytes or more may lack the NUL: odd inputs pad with 'X'.
  const size_t rest = size - std::min(size, in.pos);
  std::vector<uint8_t> marked;
  const uint8_t* textBytes = data + std::min(size, in.pos);
  size_t textSize = rest;
  if (ruby.on) {
    marked = withRubyMarks(textBytes, textSize);
    textBytes = marked.data();
    textSize = marked.size();
  }
  std::vector<char> text(std::max<size_t>(textSize + 1, 2048), (size & 1) ? 'X' : '\0');
  if (textSize > 0) std::memcpy(text.data(), textBytes, textSize);
  if (textSize + 1 < 2048 && !(size & 1)) text[textSize] = '\0';
  if (emphasis) {
    const EmphasisText parts = emphasisTexts(data + in.pos, rest);
    std::vector<char> definition = callBuffer(parts.definition);
    std::array<char, 2> define{'P', ' '};
    kumi::engine::CallArgs def{};
    def.command = command.data();
    def.recordKind = define.data();
    def.text = definition.data();
    engine().call(def);
    text = callBuffer(parts.text);
  }

  kumi::engine::CallArgs args{
      command.data(), selector.data(), sizeDown.data(), kind.data(), page.data(),
      charSize.data(), font3.data(), digit.data(), keep.data(), placeSize.data(),
      wscale.data(), hscale.data(), ints[0], ints[1], ints[2], blockAlign.data(),
      rubyOpen.data(), ints[3], ints[0] ^ ints[1], ints[2] & 0xFFFF, rubyClose.data(),
      breakChar.data(), lineAlign.data(), trim.data(), ruleType.data(), ruleStyle.data(),
      ints[0], ints[1], ints[2], ints[3], text.data()};
  if (nested.fraction) defineFractionsFrom(engine(), text);
  if (ruby.on) defineRuby(engine(), ruby);
  engine().call(args);
  if (ruby.on) {
    defineTable(engine(), "RB  FF");
    defineTable(engine(), "PD  FF");
  }
  return 0;
}
