/*
 * Checks that a picture set survives a save and a load unchanged, that each kind of damaged bytes
 * is refused with its own reason, and that neither a missing file nor a folder loads.
 */
#include "embedhost/logic/picture_set.h"

#include <gtest/gtest.h>

#include "platform/emf/byte_io.h"
#include "testing/scratch_dir.h"

namespace kumi::embedhost {
namespace {

using kumi::testing::ScratchDir;

// The second picture has a non-ASCII name, a negative left, the smallest legal size and an empty
// metafile, so edge values must round-trip too.
PictureSet sample() {
  return {{"/data/0001.emf", 10, 20, 300, 400, {1, 2, 3, 4}},
          {"頁 2.emf", -5, 0, 1, 1, {}}};
}

TEST(PictureSet, RoundTripsThroughItsFile) {
  ScratchDir dir("eh_set_roundtrip");
  const std::string path = (dir.path() / "set.kumiset").string();
  ASSERT_TRUE(savePictureSet(path, sample()));
  std::string error;
  const auto back = loadPictureSet(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, sample());
  // Only the set file is left in the folder, with no temporary file from the replacement.
  EXPECT_EQ(dir.fileCount(), 1u);
  EXPECT_EQ(*decodePictureSet(encodePictureSet({})), PictureSet{});
}

TEST(PictureSet, RefusesDamagedBytesWithAReason) {
  const std::vector<uint8_t> good = encodePictureSet(sample());
  auto patched = [&good](size_t pos, uint32_t v) {
    std::vector<uint8_t> b = good;
    platform::putU32LE(b, pos, v);
    return b;
  };
  // Offsets into the encoded sample. The first name length follows the 8 magic bytes and the
  // 4-byte count, at 12. Its 14-byte name ends at 30, where left starts. Width follows left and
  // top, at 38. Sixteen bytes past left is the first metafile length, at 46.
  const size_t firstName = 12, firstPlace = 16 + 14, firstWidth = firstPlace + 8;
  // Cutting the last byte breaks the second picture's metafile length field, because its metafile
  // is empty; 0x80000000 read as a width is a negative int32.
  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {{}, "embedhost の図のセットではありません。"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 7), "embedhost の図のセットではありません。"},
      {patched(8, 257), "図の数が正しくありません。"},
      {patched(8, 3), "図の名前が壊れています。"},                  // a third picture that is not there
      {patched(firstName, 0xFFFFFFFFu), "図の名前が壊れています。"},  // a name past the end
      {patched(firstWidth, 0), "図の位置が壊れています。"},
      {patched(firstWidth, 0x80000000u), "図の位置が壊れています。"},
      {patched(firstPlace + 16, 0xFFFFFFF0u), "図のメタファイルが壊れています。"},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), "図のメタファイルが壊れています。"},
      {[&good] { auto b = good; b.push_back(0); return b; }(), "ファイルの終わりに余分なデータがあります。"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(decodePictureSet(bytes, &error)) << reason;
    EXPECT_EQ(error, reason);
  }
}

TEST(PictureSet, AFileThatIsNoneIsReportedAndAFolderIsRefused) {
  ScratchDir dir("eh_set_missing");
  std::string error;
  EXPECT_FALSE(loadPictureSet((dir.path() / "none").string(), &error));
  EXPECT_EQ(error, "ファイルを開けません。");
  // A folder does not load either; its reason is not compared.
  EXPECT_FALSE(loadPictureSet(dir.path().string(), &error));
}

}  // namespace
}  // namespace kumi::embedhost
