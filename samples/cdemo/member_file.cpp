/*
 * Reads sample.dat as records of 1000 bytes and slices each record into text fields that end at
 * their first NUL. MemberFile::next hands out one record per call after open has succeeded.
 * memberOf and titleOf then take their fields at fixed offsets through fieldOf.
 */
#include "samples/cdemo/member_file.h"

#include <algorithm>
#include <cstring>

namespace kumi::samples::cdemo {

std::string fieldOf(const MemberRecord& record, size_t offset, size_t length) {
  // An offset past the record gives an empty field rather than a read outside the array.
  if (offset >= record.size()) return {};
  // Clamps the room to the record's end: offset 990 with length 20 reads only 10 bytes.
  length = std::min(length, record.size() - offset);
  const char* start = record.data() + offset;
  // strnlen stops at the first NUL or at the room's end, whichever comes first.
  return std::string(start, strnlen(start, length));
}

namespace {

// An address: its three parts of 100 bytes joined.
std::string addressAt(const MemberRecord& record, size_t offset) {
  return fieldOf(record, offset, 100) + fieldOf(record, offset + 100, 100) +
         fieldOf(record, offset + 200, 100);
}

}  // namespace

Member memberOf(const MemberRecord& r) {
  Member m;
  m.name = fieldOf(r, 10, 20);
  m.homePostalCode = fieldOf(r, 30, 20);
  m.homeAddress = addressAt(r, 50);
  m.homeTelephone = fieldOf(r, 350, 40);
  m.year = fieldOf(r, 390, 20);
  m.club = fieldOf(r, 410, 50);
  m.companyTelephone = fieldOf(r, 460, 50);
  m.companyPostalCode = fieldOf(r, 510, 20);
  m.companyAddress = addressAt(r, 530);
  return m;
}

std::string titleOf(const MemberRecord& record) { return fieldOf(record, 150, 100); }

bool MemberFile::open(const std::string& path) {
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

std::optional<MemberRecord> MemberFile::next() {
  // Zero-filled, so a short last read leaves NULs after the bytes it got. The record is still
  // returned, because gcount is above zero.
  MemberRecord record{};
  in_.read(record.data(), static_cast<std::streamsize>(record.size()));
  if (in_.gcount() <= 0) return std::nullopt;
  return record;
}

}  // namespace kumi::samples::cdemo
