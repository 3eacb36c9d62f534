#pragma once
// sample.dat, the member list's input: fixed records of 1000 bytes, text
// fields in Shift_JIS, each ending at its first NUL within its room. The
// first record carries the title, every further record one member.
//
// The bytes are the user's: a field is read within its room only, and a
// short last record counts as a record padded with NULs, so nothing the file
// holds is dropped.
#include <array>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace kumi::samples::cdemo {

inline constexpr size_t kRecordBytes = 1000;
using MemberRecord = std::array<char, kRecordBytes>;

// The field at `offset` of `length` bytes, cut at its first NUL.
std::string fieldOf(const MemberRecord& record, size_t offset, size_t length);

// One member's fields, as Shift_JIS bytes.
struct Member {
  std::string name, homePostalCode, homeAddress, homeTelephone, year, club;
  std::string companyTelephone, companyPostalCode, companyAddress;
};
Member memberOf(const MemberRecord& record);
// The title of the first record.
std::string titleOf(const MemberRecord& record);

class MemberFile {
 public:
  // False when the file cannot be opened.
  bool open(const std::string& path);
  // The next record, or nullopt at the end of the file.
  std::optional<MemberRecord> next();
  void close() { in_.close(); }

 private:
  std::ifstream in_;
};

}  // namespace kumi::samples::cdemo
