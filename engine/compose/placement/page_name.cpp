/*
 * Reads the four characters as a decimal number, most significant first, adds one modulo 10000,
 * and writes the digits back from the last place, zero-padded.
 */
#include "engine/compose/placement/page_name.h"

namespace kumi::engine {

std::array<char, 4> nextPageName(const std::array<char, 4>& page) {
  int value = 0;
  for (char c : page) value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  value = (value + 1) % 10000;
  std::array<char, 4> out{};
  for (int i = 3; i >= 0; --i) {
    out[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out;
}

}  // namespace kumi::engine
