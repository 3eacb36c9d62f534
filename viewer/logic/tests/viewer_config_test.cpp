/*
 * Tests the viewer's start-up checks. isViewerArgument accepts only a lone "G" once arguments are
 * joined and trimmed. readViewerConfig reads WINPRM.cfg, then WINFONT.cfg, then winpage.cfg from
 * the program folder named in WINPRM. writeSettings builds a good setup in a ScratchDir, and each
 * test then spoils or renames files. Success is an empty optional; a failure carries a caption and
 * a description.
 */
#include "viewer/logic/viewer_config.h"

#include <fstream>
#include <gtest/gtest.h>

#include "platform/base/cp932.h"

#include "viewer/logic/tests/test_support.h"

namespace kumi::viewer {
namespace {

using testing::ScratchDir;

TEST(ViewerArgument, MustBeExactlyG) {
  // Blanks around the argument are trimmed before the comparison.
  EXPECT_TRUE(isViewerArgument({"G"}));
  EXPECT_TRUE(isViewerArgument({" G "}));
  EXPECT_FALSE(isViewerArgument({}));
  EXPECT_FALSE(isViewerArgument({"g"}));
  // Arguments are joined with a space, so two separate "G"s read as "G G" and fail.
  EXPECT_FALSE(isViewerArgument({"G", "G"}));
  EXPECT_FALSE(isViewerArgument({"G G"}));
  EXPECT_FALSE(isViewerArgument({"GG"}));
}

// A program folder with WINPRM.cfg naming `programDir` (record 5) and a
// data folder (record 1), WINFONT.cfg, and winpage.cfg in `programDir`.
void writeSettings(const ScratchDir& dir, const std::string& programDir) {
  // Records are taken by line position, not by the leading number: the first line becomes the data
  // folder and the fifth the program folder, which is why "C:\DATA\" is expected as dataDir.
  dir.write("WINPRM.cfg", "3,\"C:\\DATA\\\"\r\n4,\"client\"\r\n5,\"tool\"\r\n1,\"view\"\r\n2,\"" +
                              programDir + "\"\r\n7,\"edit\"\r\n6,\"dev\"\r\n8,\"sheet\"\r\n");
  std::string fonts;
  // Nine lines, more than the five that the reader requires.
  for (int i = 1; i <= 9; ++i) fonts += "\"F" + std::to_string(i) + "\",\"ＭＳ 明朝\"\r\n";
  dir.write("WINFONT.cfg", fonts);
}

TEST(ReadViewerConfig, KeepsRecordsOneAndFiveAndThePageRange) {
  ScratchDir dir("config_ok");
  // The program folder is the scratch folder itself, so winpage.cfg is looked for there.
  writeSettings(dir, dir.stored());
  dir.write("winpage.cfg", "\"0003\"\r\n\"0010\"\r\n");
  ViewerState state;
  // An empty optional means every file was read.
  EXPECT_FALSE(readViewerConfig(dir.stored(), state).has_value());
  EXPECT_EQ(state.dataDir, "C:\\DATA\\");
  EXPECT_EQ(state.programDir, dir.stored());
  EXPECT_EQ(state.firstPage, "0003");
  EXPECT_EQ(state.lastPage, "0010");
}

TEST(ReadViewerConfig, AProgramFolderWithoutItsClosingSeparatorIsStillThatFolder) {
  ScratchDir dir("config_open");
  std::string folder = dir.stored();
  folder.pop_back();  // "/…/config_open", no "/"
  writeSettings(dir, folder);
  dir.write("winpage.cfg", "\"0003\"\r\n\"0010\"\r\n");
  ViewerState state;
  EXPECT_FALSE(readViewerConfig(dir.stored(), state).has_value());
  // The reader appends a backslash as the closing separator, and winpage.cfg is still found
  // through that folder.
  EXPECT_EQ(state.programDir, folder + "\\");
  EXPECT_EQ(state.firstPage, "0003");
}

TEST(ReadViewerConfig, FindsNamesWithoutRegardToCaseAndKeepsFourCharacters) {
  ScratchDir dir("config_case");
  writeSettings(dir, dir.stored());
  // Only the case changes, so the test shows that file names are matched without regard to case.
  std::filesystem::rename(dir.stored() + "WINPRM.cfg", dir.stored() + "winprm.CFG");
  dir.write("WINPAGE.CFG", "\"12345\"\r\n\"7\"\r\n");
  ViewerState state;
  EXPECT_FALSE(readViewerConfig(dir.stored(), state).has_value());
  EXPECT_EQ(state.firstPage, "1234");
  // Each page name is fitted to four characters: "12345" is cut to "1234" and "7" is padded with
  // blanks to "7   ".
  EXPECT_EQ(state.lastPage, "7   ");
}

TEST(ReadViewerConfig, FindsThePageRangeInAProgramFolderWithAJapaneseName) {
  // The settings hold the folder in CP932; it is opened as the same folder.
  ScratchDir dir("config_japanese");
  const std::string programDir = dir.stored() + "印刷ユーザ/";
  std::filesystem::create_directories(programDir);
  // WINPRM.cfg holds the folder as CP932 bytes. It is converted to UTF-8 once when read; a second
  // conversion would name another folder.
  writeSettings(dir, platform::utf8ToCp932(programDir).value());
  std::ofstream(programDir + "winpage.cfg", std::ios::binary) << "\"0002\"\r\n\"0005\"\r\n";
  ViewerState state;
  EXPECT_FALSE(readViewerConfig(dir.stored(), state).has_value());
  EXPECT_EQ(state.programDir, programDir);
  EXPECT_EQ(state.firstPage, "0002");
  EXPECT_EQ(state.lastPage, "0005");
}

// winpage.cfg is read from outside: a line that could never be a page
// name, such as a path, stops the start with the name and the file.
TEST(ReadViewerConfig, APageRangeNamingNoPageStopsTheStart) {
  struct Case { std::string line; bool accepted; std::string shown; };
  // Blanks around a name are padding and an empty line passes. Separators, a colon, an inner blank
  // or a control character fail.
  const Case cases[] = {
      {"0003", true, ""},       {"12345", true, ""},  {"7", true, ""},
      {" 02.5 ", true, ""},     {"", true, ""},       {"../x", false, "../x"},
      {"..\\x", false, "..\\x"}, {"A:01", false, "A:01"},
      {"0 01", false, "0 01"},  {std::string("00\x01" "1"), false, "00\\x011"},
  };
  for (const Case& c : cases) {
    ScratchDir dir("config_page_name");
    writeSettings(dir, dir.stored());
    dir.write("winpage.cfg", "\"0001\"\r\n\"" + c.line + "\"\r\n");
    ViewerState state;
    const auto failure = readViewerConfig(dir.stored(), state);
    EXPECT_EQ(!failure.has_value(), c.accepted) << c.line;
    if (failure) {
      // Even for winpage.cfg, the caption is WINFONT.cfg's full path.
      EXPECT_EQ(failure->caption, dir.stored() + "WINFONT.cfg");
      // The description is the message, the rejected name and winpage.cfg's path, one per line.
      EXPECT_EQ(failure->description, "ページ名が正しくありません。\n" + c.shown + "\n" + dir.stored() +
                                          "winpage.cfg");
    }
  }
}

TEST(ReadViewerConfig, ReportsEachFileAsTheUserKnowsIt) {
  // Each case spoils one file of a good setup; the caption names the file
  // being read, and from WINFONT.cfg on it is that file's full path.
  struct Case {
    const char* what;
    // Captureless lambdas convert to this plain function pointer.
    void (*spoil)(const ScratchDir&);
    // True when the caption is WINFONT.cfg's full path; false for the fixed caption "winprm.cfg".
    bool fontCaption;
    std::string_view why;
  };
  const Case cases[] = {
      {"no WINPRM", [](const ScratchDir& d) { std::filesystem::remove(d.stored() + "WINPRM.cfg"); },
       false, kFileNotFound},
      {"short WINPRM", [](const ScratchDir& d) { d.write("WINPRM.cfg", "3,\"a\"\r\n4,\"b\"\r\n"); },
       false, kPastEndOfFile},
      {"no WINFONT", [](const ScratchDir& d) { std::filesystem::remove(d.stored() + "WINFONT.cfg"); },
       true, kFileNotFound},
      {"short WINFONT", [](const ScratchDir& d) { d.write("WINFONT.cfg", "\"F1\",\"a\"\r\n"); },
       true, kPastEndOfFile},
      {"no winpage", [](const ScratchDir& d) { std::filesystem::remove(d.stored() + "winpage.cfg"); },
       true, kFileNotFound},
      {"one-line winpage", [](const ScratchDir& d) { d.write("winpage.cfg", "\"0001\"\r\n"); },
       true, kPastEndOfFile},
  };
  for (const Case& c : cases) {
    ScratchDir dir("config_fail");
    writeSettings(dir, dir.stored());
    dir.write("winpage.cfg", "\"0001\"\r\n\"0002\"\r\n");
    c.spoil(dir);
    ViewerState state;
    const auto failure = readViewerConfig(dir.stored(), state);
    ASSERT_TRUE(failure.has_value()) << c.what;
    EXPECT_EQ(failure->caption, c.fontCaption ? dir.stored() + "WINFONT.cfg" : "winprm.cfg") << c.what;
    // Only the prefix is compared, because the description goes on with the file's path.
    EXPECT_EQ(failure->description.substr(0, c.why.size()), c.why) << c.what;
  }
}

}  // namespace
}  // namespace kumi::viewer
