#pragma once
// demo3's data file SAMPLE.DAT: records of 1000 bytes, each made of 16 text
// fields in code page 932 padded with zero bytes. Record 1 holds the titles,
// every further record one member.
//
// The bytes are untrusted: a record cut short by the end of the file is
// read as if zero bytes filled it, and a field ends at its first zero byte
// or at the end of its room, whichever comes first.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>

namespace kumi::samples {

inline constexpr size_t kMemberRecordSize = 1000;

class MemberRecord {
 public:
  MemberRecord() { bytes_.fill(0); }
  explicit MemberRecord(std::span<const uint8_t> bytes);

  // Field 1 to 16: its bytes up to the first zero byte.
  std::string field(int number) const;
  // A field counts as empty when its first byte is zero.
  bool empty(int number) const;
  // Fields a, b and c, each cut at its first zero byte, joined.
  std::string joined(int a, int b, int c) const { return field(a) + field(b) + field(c); }

 private:
  std::array<uint8_t, kMemberRecordSize> bytes_;
};

class MemberFile {
 public:
  // False when the file cannot be opened for reading.
  bool open(const std::filesystem::path& path);
  // Record r (from 1), or nothing when the file ends before it.
  std::optional<MemberRecord> read(uint64_t r);
  void close() { in_.close(); }

 private:
  std::ifstream in_;
  uint64_t size_ = 0;
};

}  // namespace kumi::samples
