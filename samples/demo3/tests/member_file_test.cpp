/*
 * Checks MemberFile and MemberRecord on hand-built bytes: a title record, a full member and a
 * member cut to 200 bytes. It then covers reads past the end, out-of-range record and field
 * numbers, an empty file, a missing file and a directory.
 */
#include "samples/demo3/member_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "testing/scratch_dir.h"

namespace kumi::samples {
namespace {

std::filesystem::path writeBytes(const kumi::testing::ScratchDir& dir, const std::string& bytes) {
  const auto path = dir.path() / "SAMPLE.DAT";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(MemberFile, RecordsFieldsAndTheEndOfTheFile) {
  kumi::testing::ScratchDir dir("member_file");
  std::string bytes(1000, '\0');
  bytes.replace(150, 4, "TITL");
  std::string member(1000, '\0');
  member.replace(10, 20, std::string(20, 'N'));  // the name fills its room: no zero byte
  member.replace(30, 3, "123");
  member.replace(50, 2, "ab");
  member.replace(150, 2, "cd");
  // Byte 160 lies inside field 5, which spans bytes 150 to 249, and the zero at byte 152 ends that
  // field first.
  member.replace(160, 3, "xyz");  // after the field's first zero byte: not part of it
  member.replace(250, 2, "ef");
  // The second member is cut short inside its address.
  const std::string cut = member.substr(0, 200);
  const auto path = writeBytes(dir, bytes + member + cut);

  MemberFile file;
  ASSERT_TRUE(file.open(path));
  const auto titles = file.read(1);
  ASSERT_TRUE(titles);
  EXPECT_EQ(titles->field(5), "TITL");
  const auto first = file.read(2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->field(2), std::string(20, 'N'));
  EXPECT_EQ(first->field(3), "123");
  EXPECT_TRUE(first->empty(7));
  EXPECT_FALSE(first->empty(3));
  EXPECT_EQ(first->joined(4, 5, 6), "abcdef");
  const auto second = file.read(3);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->field(4), "ab");
  EXPECT_EQ(second->field(5), "cd");  // cut at the end of the file
  EXPECT_EQ(second->field(6), "");
  EXPECT_TRUE(second->empty(15));
  // Record 4 would start at byte 3000, past the end of the 2200-byte file.
  EXPECT_FALSE(file.read(4));
  EXPECT_FALSE(file.read(0));
  // (UINT64_MAX - 1) * 1000 wraps, and read's division check rejects it.
  EXPECT_FALSE(file.read(UINT64_MAX));
  EXPECT_EQ(first->field(0), "");
  EXPECT_EQ(first->field(17), "");
}

TEST(MemberFile, EmptyAndMissingFiles) {
  kumi::testing::ScratchDir dir("member_file_empty");
  MemberFile file;
  ASSERT_TRUE(file.open(writeBytes(dir, "")));
  // An empty regular file opens, but record 1 starts at 0, which is not below the size 0.
  EXPECT_FALSE(file.read(1));
  MemberFile missing;
  EXPECT_FALSE(missing.open(dir.path() / "NONE.DAT"));
  EXPECT_FALSE(missing.read(1));
  MemberFile folder;
  EXPECT_FALSE(folder.open(dir.path()));
}

}  // namespace
}  // namespace kumi::samples
