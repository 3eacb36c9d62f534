#include "engine/core/size_code.h"

#include <array>

namespace kumi::engine {
namespace {

struct SizeRow {
  int q;
  uint8_t code;
};

// Letters for the large sizes; 179 + 2 * (Q - 5) for Q 5 to 24.
constexpr std::array<SizeRow, 29> kSizes = {{
    {100, 'K'}, {90, 'J'}, {80, 'I'}, {70, 'H'}, {62, 'G'}, {56, 'F'}, {50, 'E'},
    {44, 'D'},  {38, 'C'}, {32, 'B'}, {28, 'A'}, {24, 0xD9}, {22, 0xD5}, {20, 0xD1},
    {18, 0xCD}, {16, 0xC9}, {15, 0xC7}, {14, 0xC5}, {13, 0xC3}, {12, 0xC1}, {11, 0xBF},
    {10, 0xBD}, {9, 0xBB},  {8, 0xB9},  {7, 0xB7},  {6, 0xB5},  {5, 0xB3}, {0, 0}, {0, 0},
}};

// The code of every Q in the list, indexed by Q (0 where none).
constexpr std::array<uint8_t, 101> kCodeByQ = [] {
  std::array<uint8_t, 101> byQ{};
  for (const SizeRow& row : kSizes) {
    if (row.q != 0 && byQ[static_cast<size_t>(row.q)] == 0) byQ[static_cast<size_t>(row.q)] = row.code;
  }
  return byQ;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Every call reads two sizes, so they are read without walking the list:
// "100", two digits of a Q in the list, or a digit 5 to 9 (alone or before
// other characters) is that Q; anything else is its first byte as a code.
uint8_t sizeCodeFromText(std::string_view size) {
  if (size.size() >= 3 && size[0] == '1' && size[1] == '0' && size[2] == '0') return 'K';
  if (size.size() >= 2 && size[0] >= '1' && size[0] <= '9' && isDigit(size[1])) {
    const uint8_t code = kCodeByQ[static_cast<size_t>((size[0] - '0') * 10 + (size[1] - '0'))];
    if (code != 0) return code;
  }
  if (!size.empty() && size[0] >= '5' && size[0] <= '9') return kCodeByQ[static_cast<size_t>(size[0] - '0')];
  return size.empty() ? 0 : static_cast<uint8_t>(size[0]);
}

uint8_t sizeCodeOfQ(int q) {
  for (const SizeRow& row : kSizes) {
    if (row.q != 0 && row.q == q) return row.code;
  }
  return 0;
}

namespace {

// Q of every code, indexed by the code: placement and metrics ask for the
// units of a glyph's size once or more per character.
constexpr std::array<uint8_t, 256> kQByCode = [] {
  std::array<uint8_t, 256> byCode{};
  // Later rows first, so that the first row of a code wins as in a scan.
  for (size_t i = kSizes.size(); i-- > 0;) {
    if (kSizes[i].q != 0) byCode[kSizes[i].code] = static_cast<uint8_t>(kSizes[i].q);
  }
  return byCode;
}();

}  // namespace

int qOfSizeCode(uint8_t code) { return kQByCode[code]; }

int32_t unitsOfSizeCode(uint8_t code) {
  const int q = kQByCode[code];
  return q == 0 ? 32 : 4 * q;
}

}  // namespace kumi::engine
