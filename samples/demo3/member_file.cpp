/*
 * Reads the data file as fixed 1000-byte records and cuts each record into sixteen zero-padded
 * fields by a table of byte places. open checks the path and keeps the file size. read seeks to
 * record r, reads what is there and hands it to a MemberRecord, which pads the rest with zeros.
 * field and empty look their places up in kFields.
 */
#include "samples/demo3/member_file.h"

#include <algorithm>
#include <vector>

namespace kumi::samples {
namespace {

struct FieldPlace {
  size_t offset, length;
};
// The places lie end to end, each offset being the previous offset plus its length, so field 16
// ends at 870 + 130 = 1000 and no field reaches past the record.
constexpr std::array<FieldPlace, 16> kFields = {{{0, 10},
                                                 {10, 20},
                                                 {30, 20},
                                                 {50, 100},
                                                 {150, 100},
                                                 {250, 100},
                                                 {350, 40},
                                                 {390, 20},
                                                 {410, 50},
                                                 {460, 50},
                                                 {510, 20},
                                                 {530, 100},
                                                 {630, 100},
                                                 {730, 100},
                                                 {830, 40},
                                                 {870, 130}}};

}  // namespace

// Zero-fills first, so a 200-byte span leaves bytes 200 to 999 zero and every field starting there
// reads as empty; a span longer than 1000 bytes is cut.
MemberRecord::MemberRecord(std::span<const uint8_t> bytes) {
  bytes_.fill(0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), bytes_.size()), bytes_.begin());
}

std::string MemberRecord::field(int number) const {
  if (number < 1 || number > 16) return {};
  const auto [offset, length] = kFields[static_cast<size_t>(number - 1)];
  const auto* start = bytes_.data() + offset;
  // With no zero byte in its room, the whole room is returned.
  const auto* end = std::find(start, start + length, uint8_t{0});
  return std::string(start, end);
}

bool MemberRecord::empty(int number) const {
  if (number < 1 || number > 16) return true;
  return bytes_[kFields[static_cast<size_t>(number - 1)].offset] == 0;
}

bool MemberFile::open(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  size_ = std::filesystem::file_size(path, ec);
  if (ec) return false;
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

std::optional<MemberRecord> MemberFile::read(uint64_t r) {
  if (r == 0 || !in_.is_open()) return std::nullopt;
  const uint64_t at = (r - 1) * kMemberRecordSize;
  // For a huge r the product wraps, and dividing back no longer gives r - 1. A record that starts
  // before the end of the file but is cut short still passes.
  if (at / kMemberRecordSize != r - 1 || at >= size_) return std::nullopt;
  std::vector<uint8_t> bytes(kMemberRecordSize, 0);
  // Clears the end-of-file state that a previous short read left, which would otherwise make the
  // seek fail.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(at));
  in_.read(reinterpret_cast<char*>(bytes.data()), kMemberRecordSize);
  if (in_.gcount() <= 0) return std::nullopt;
  return MemberRecord(bytes);
}

}  // namespace kumi::samples
