#pragma once
// Turning a placed cell into its character record(s).
#include <array>
#include <cstddef>

#include "engine/compose/char_cell.h"
#include "engine/pagefile/page_record.h"

namespace kumi::engine {

struct CharacterPlacement {
  std::array<char, 4> page{};
  int32_t y = 0;
  int32_t x = 0;
  bool singleByteKind = false;  // the call's kind begins with 'A'
  int32_t sizeUnits = 0;        // the character size, for the second byte's move
  char direction = 'Y';         // Y upright, T turned, V/W second family
};

// The one or two records of a character, held in place: every character
// placed makes them, so they cost no allocation.
class CharacterRecords {
 public:
  void push_back(const pagefile::RecordBytes& r) { records_[count_++] = r; }
  size_t size() const { return count_; }
  const pagefile::RecordBytes& operator[](size_t i) const { return records_[i]; }
  const pagefile::RecordBytes* begin() const { return records_.data(); }
  const pagefile::RecordBytes* end() const { return records_.data() + count_; }

 private:
  std::array<pagefile::RecordBytes, 2> records_{};
  size_t count_ = 0;
};

// One record, or two when the character is written as two single bytes (ｶﾞ):
// the second with the next byte, half the character size to the right.
CharacterRecords fillCharacterRecords(const CharCell& cell, const CharacterPlacement& at);

}  // namespace kumi::engine
