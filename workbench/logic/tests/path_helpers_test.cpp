#include "workbench/logic/path_helpers.h"

#include <gtest/gtest.h>

namespace kumi::workbench {
namespace {

// 表 in CP932 is 0x95 0x5C: its trail byte is the backslash's.
const std::string kHyou = "\x95\x5C";

struct PathCase {
  std::string path;
  std::string fileName;
  std::string directory;
  std::string baseName;
};

TEST(PathHelpers, SplitStoredPaths) {
  const PathCase cases[] = {
      {"C:\\DIR\\prog", "prog", "C:\\DIR\\", "prog"},
      {"C:\\DIR\\my.prog.exe", "my.prog.exe", "C:\\DIR\\", "my.prog"},
      {"C:\\APP\\sample.exe", "sample.exe", "C:\\APP\\", "sample"},
      // A trailing separator: the whole path is the file name, no base name.
      {"C:\\DIR\\", "C:\\DIR\\", "C:\\DIR\\", ""},
      {"sample.exe", "sample.exe", "", "sample"},
      {"", "", "", ""},
      // A leading dot is no extension; a name without a dot stays whole.
      {"C:\\x\\.profile", ".profile", "C:\\x\\", ".profile"},
      {"C:\\x\\.a.b", ".a.b", "C:\\x\\", ".a"},
      {"C:\\x.d\\prog", "prog", "C:\\x.d\\", "prog"},
      {"/opt/kumi/demo1", "demo1", "/opt/kumi/", "demo1"},
      {"C:\\a/b\\c.exe", "c.exe", "C:\\a/b\\", "c"},
      // The trail byte of 表 never separates.
      {"C:\\" + kHyou + ".exe", kHyou + ".exe", "C:\\", kHyou},
      {"C:\\d" + kHyou, "d" + kHyou, "C:\\", "d" + kHyou},
      {kHyou, kHyou, "", kHyou},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
    EXPECT_EQ(BaseNameOf(c.path), c.baseName) << c.path;
  }
}

TEST(PathHelpers, AHalfCharacterAtTheEndStaysInBounds) {
  const std::string cut = "C:\\a\x95";  // a lead byte without its trail byte
  EXPECT_EQ(FileNameOf(cut), "a\x95");
  EXPECT_EQ(DirectoryOf(cut), "C:\\");
  EXPECT_EQ(BaseNameOf(cut), "a\x95");
}

}  // namespace
}  // namespace kumi::workbench
