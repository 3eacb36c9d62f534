#include "samples/client/call_set.h"

#include <algorithm>
#include <vector>

#include "kumi/sssub5.h"
#include "platform/base/cp932.h"

namespace kumi::client {

void FixedField::set(std::string_view value) {
  std::fill(value_.begin(), value_.end(), ' ');
  std::copy_n(value.begin(), std::min(value.size(), value_.size()), value_.begin());
}

CallSet::CallSet() { breakChar.set("\x81\x97"); }  // ＠

void CallSet::reset() { *this = CallSet(); }

std::string cutCp932(std::string_view cp932, size_t limit) {
  cp932 = cp932.substr(0, std::min(cp932.find('\0'), cp932.size()));
  size_t end = 0;
  while (end < cp932.size()) {
    const size_t step = platform::isCp932LeadByte(static_cast<uint8_t>(cp932[end])) ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  // A lead byte left alone at the very end is kept as it came; the engine
  // reads it as one byte.
  return std::string(cp932.substr(0, std::min(end, cp932.size())));
}

void CallSet::setText(std::string_view utf8) { setTextBytes(platform::utf8ToCp932Lossy(utf8)); }

void CallSet::setTextBytes(std::string_view cp932) { text = cutCp932(cp932, kMaxTextBytes); }

namespace {

int16_t wordAt(const std::vector<char>& buffer, size_t index) {
  const auto lo = static_cast<uint8_t>(buffer[2 * index]);
  const auto hi = static_cast<uint8_t>(buffer[2 * index + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace

int32_t prput(CallSet& s) {
  // The engine reads up to a NUL and writes 8 result bytes: give it room.
  std::vector<char> buffer(s.text.begin(), s.text.end());
  buffer.resize(std::max<size_t>(s.text.size() + 1, 16), '\0');
  s.result = sssub5(s.command.data(), s.resultSelector.data(), s.sizeDownFlag.data(),
                    s.recordKind.data(), s.pageNumber.data(), s.charSize.data(), s.fontCode.data(),
                    s.digitMode.data(), s.keepTogether.data(), s.placeSize.data(),
                    s.widthScale.data(), s.heightScale.data(), s.originX, s.originY, s.blockExtent,
                    s.blockAlign.data(), s.rubyOpen.data(), s.linePitch, s.lineLength,
                    s.lineCounter, s.rubyClose.data(), s.breakChar.data(), s.lineAlign.data(),
                    s.spaceTrim.data(), s.ruleType.data(), s.ruleStyle.data(), s.coord1, s.coord2,
                    s.coord3, s.coord4, buffer.data());
  // The string fields were written in place; the text keeps its length and
  // comes back as the engine left it.
  s.text.assign(buffer.data(), s.text.size());
  s.words = {wordAt(buffer, 0), wordAt(buffer, 1), wordAt(buffer, 2), wordAt(buffer, 3)};
  return s.result;
}

}  // namespace kumi::client
