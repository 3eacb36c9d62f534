/*
 * Tests the workbench's settings store, which runs in the current directory. LoadProgramPaths
 * reads WINPRM.cfg by line position. ResolveConfigPaths names each settings file there. The save
 * and load functions write the quoted, CRLF-ended files and read them back. toUtf8 and fromUtf8
 * convert between the files' CP932 and UTF-8. Every test switches into a scratch folder first, so
 * the files are found and written there.
 */
#include "workbench/logic/workbench_settings.h"

#include <gtest/gtest.h>

#include "testing/scratch_dir.h"

namespace kumi::workbench {
namespace {

using testing::CurrentDirectory;
using testing::ScratchDir;

// WINPRM.cfg as the workbench writes it: keys 3, 4, 5, 1, 2, 7, 6, 8.
constexpr std::string_view kWinprm =
    "3,\"C:\\data\\\"\r\n4,\"C:\\APP\\sample.exe\"\r\n5,\"img\"\r\n1,\"view\"\r\n"
    "2,\"C:\\kumi\\\"\r\n7,\"edit\"\r\n6,\"dev\"\r\n8,\"sheet\"\r\n";

TEST(LoadProgramPaths, ReadsTheLinesByPositionWhateverTheirKeys) {
  ScratchDir dir("wb_load_paths");
  CurrentDirectory here(dir.path());
  // The keys are not consulted: swapping two keys moves no value.
  std::string swapped(kWinprm);
  // The first line's key changes from 3 to 2, which leaves two lines keyed 2.
  swapped[0] = '2';
  for (const std::string_view text : {kWinprm, std::string_view(swapped)}) {
    // Written in lower case, yet the load still finds it.
    dir.write("winprm.cfg", text);  // found without regard to case
    WorkbenchSettings s;
    ASSERT_TRUE(LoadProgramPaths(s));
    EXPECT_EQ(s.programs.dataDir, "C:\\data\\");
    EXPECT_EQ(s.programs.clientProgram, "C:\\APP\\sample.exe");
    EXPECT_EQ(s.programs.imageTool, "img");
    EXPECT_EQ(s.programs.viewerProgram, "view");
    EXPECT_EQ(s.programs.programDir, "C:\\kumi\\");
    EXPECT_EQ(s.programs.pageEditProgram, "edit");
    EXPECT_EQ(s.programs.devProgram, "dev");
    EXPECT_EQ(s.programs.spreadsheetProgram, "sheet");
  }
}

TEST(LoadProgramPaths, AShortFileLeavesTheRestEmptyAMissingOneFailsAndChangesNothing) {
  ScratchDir dir("wb_load_short");
  CurrentDirectory here(dir.path());
  WorkbenchSettings s;
  s.programs.dataDir = "kept";
  // No WINPRM.cfg exists here.
  const Status missing = LoadProgramPaths(s);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("WINPRM.cfg"), std::string::npos) << missing.error;
  // A failed load leaves every field as it was.
  EXPECT_EQ(s.programs.dataDir, "kept");

  // Only two lines, and the second has no line end.
  dir.write("WINPRM.cfg", "3,\"D\\\"\r\n4,\"C\"");
  s.programs.spreadsheetProgram = "old";
  ASSERT_TRUE(LoadProgramPaths(s));
  EXPECT_EQ(s.programs.dataDir, "D\\");
  EXPECT_EQ(s.programs.clientProgram, "C");
  // The fields past the end of the file are cleared, not kept.
  EXPECT_EQ(s.programs.spreadsheetProgram, "");
}

TEST(ResolveConfigPaths, NamesTheFilesOfTheCurrentDirectoryWholeAndAbsolute) {
  // A folder whose paths are far longer than 59 characters: each is kept whole.
  ScratchDir dir("wb_resolve_a_folder_whose_name_makes_every_settings_path_longer_than_sixty");
  dir.write("winkei.cfg", "");
  CurrentDirectory here(dir.path());
  ConfigPaths paths;
  ASSERT_TRUE(ResolveConfigPaths(paths));
  // Canonical, because the resolved paths have symlinks in the temporary folder resolved.
  const std::string folder = std::filesystem::canonical(dir.path()).string() + "/";
  EXPECT_EQ(paths.winprm, folder + "WINPRM.cfg");
  // An existing file keeps its spelling on disk; the files that are absent get the standard name.
  EXPECT_EQ(paths.winkei, folder + "winkei.cfg");  // the spelling on disk
  EXPECT_EQ(paths.winfont, folder + "WINFONT.cfg");
  EXPECT_EQ(paths.wincolor, folder + "WINCOLOR.cfg");
  EXPECT_EQ(paths.winctl, folder + "WINCTL.cfg");
  EXPECT_GT(paths.winctl.size(), 60u);
}

TEST(SettingsStore, EachFileWrittenReadsBackThroughTheStore) {
  ScratchDir dir("wb_store_roundtrip");
  CurrentDirectory here(dir.path());
  ConfigPaths paths;
  ASSERT_TRUE(ResolveConfigPaths(paths));
  ASSERT_TRUE(saveDirectPrint(paths, "1"));
  ASSERT_TRUE(saveRuleWidths(paths, {"1", "2", "3", "4", "5", "6", "7", "8", "15"}));
  // An empty face is allowed and is written as "".
  ASSERT_TRUE(saveFontFaces(paths, {"ＭＳ 明朝", "", "c", "d", "e", "f", "g", "h", "i"}));
  ASSERT_TRUE(saveUserColors(paths, {"0000FF", "a", "b", "c", "d", "e", "00ff00"}));
  EXPECT_EQ(dir.read("WINCTL.cfg"), "\"1\"\r\n");
  // Each font line is the key F plus its position, then the face.
  EXPECT_TRUE(dir.read("WINFONT.cfg").starts_with("\"F1\",\"ＭＳ 明朝\"\r\n\"F2\",\"\"\r\n"));

  WorkbenchSettings s;
  ASSERT_TRUE(loadDirectPrint(paths, s));
  ASSERT_TRUE(loadRuleWidths(paths, s));
  ASSERT_TRUE(loadFontFaces(paths, s));
  ASSERT_TRUE(loadUserColors(paths, s));
  EXPECT_EQ(s.directPrint, "1");
  // The ninth width is the tenth-line-free last entry, index 8.
  EXPECT_EQ(s.ruleWidths[8], "15");
  EXPECT_EQ(s.fontFaces[0], "ＭＳ 明朝");
  EXPECT_EQ(s.fontFaces[1], "");
  EXPECT_EQ(s.userColors[6], "00ff00");
}

TEST(SettingsStore, AnEmptyDirectPrintFileMeansOffAsTheRendererReadsIt) {
  ScratchDir dir("wb_store_winctl");
  CurrentDirectory here(dir.path());
  dir.write("WINCTL.cfg", "");
  ConfigPaths paths;
  ASSERT_TRUE(ResolveConfigPaths(paths));
  WorkbenchSettings s;
  ASSERT_TRUE(loadDirectPrint(paths, s));
  // An empty file loads as "0".
  EXPECT_EQ(s.directPrint, "0");
}

TEST(SettingsStore, AValueTheSyntaxCannotHoldIsRefusedAndTheFileStays) {
  ScratchDir dir("wb_store_refuse");
  CurrentDirectory here(dir.path());
  dir.write("WINCOLOR.cfg", "\"000000\"\r\n");
  ConfigPaths paths;
  ASSERT_TRUE(ResolveConfigPaths(paths));
  // A quote inside a value cannot be written in the files' syntax.
  EXPECT_FALSE(saveUserColors(paths, {"a\"b", "", "", "", "", "", ""}));
  EXPECT_EQ(dir.read("WINCOLOR.cfg"), "\"000000\"\r\n");
  // The refused save leaves no temporary file next to the original.
  EXPECT_EQ(dir.fileCount(), 1u);  // no temporary left behind
}

TEST(SettingsStore, TextsCrossToTheScreenAndBack) {
  EXPECT_EQ(toUtf8("\x95\x5C"), "表");
  // The conversion round-trips for a character CP932 has.
  EXPECT_EQ(*fromUtf8("表"), "\x95\x5C");
  EXPECT_FALSE(fromUtf8("\xF0\x9F\x98\x80"));  // an emoji has no CP932 form
  // Bytes that are not valid CP932 pass through toUtf8 unchanged.
  EXPECT_EQ(toUtf8("\xFF"), "\xFF");           // not CP932: byte for byte
}

}  // namespace
}  // namespace kumi::workbench
