/*
 * Tests for the environment editor, which shows WINPRM.cfg's program paths and WINCTL.cfg's
 * direct-print flag in boxes named by EnvironmentBox. open() fills the boxes, falling back to
 * defaults built from the current directory when WINPRM.cfg is empty or absent. setText,
 * setDirectPrint and chooseFolder change only the boxes. save() refuses a value the files cannot
 * hold before writing anything; an empty required box refuses only WINPRM.cfg. A full save updates
 * the settings, the client snapshot and the current directory.
 */
#include "workbench/logic/environment_editor.h"

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

using testing::EditorFolder;
using testing::linesOf;
using testing::sjis;
using B = EnvironmentBox;

TEST(EnvironmentEditor, AFolderWithoutSettingsOpensWithTheDefaults) {
  // Two runs: one with an empty WINPRM.cfg and one with no file at all, where nullptr skips the
  // write. The static_casts give the braced list a single element type.
  for (const char* winprm : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {  // empty, none
    EditorFolder f("env_defaults");
    if (winprm) f.write("WINPRM.cfg", winprm);
    WorkbenchSettings settings;
    // paths starts empty and is filled by open(), as the check on winprm shows.
    ConfigPaths paths;
    EnvironmentEditor editor(settings, paths);
    EXPECT_TRUE(editor.open());
    const std::string here = f.programs().stored();
    EXPECT_EQ(editor.text(B::DataDir), here);
    EXPECT_EQ(editor.text(B::ProgramDir), here);
    EXPECT_EQ(editor.text(B::ClientProgram), here + "demo1.exe");
    EXPECT_EQ(editor.text(B::PageEditProgram), "C:\\Program Files\\Microsoft Office\\Office\\Winword.exe");
    EXPECT_EQ(editor.text(B::ImageTool), "");
    EXPECT_FALSE(editor.directPrint());
    EXPECT_EQ(paths.winprm, here + "WINPRM.cfg");
    EXPECT_TRUE(f.messages().empty());
  }
}

TEST(EnvironmentEditor, AtTheRootTheFoldersAreTheRootItself) {
  EditorFolder f("env_root");
  // Entered after the folder, so the defaults come from the root, which keeps a single "/" instead
  // of doubling the separator.
  kumi::testing::CurrentDirectory root("/");
  WorkbenchSettings settings;
  ConfigPaths paths;
  EnvironmentEditor editor(settings, paths);
  editor.open();
  EXPECT_EQ(editor.text(B::DataDir), "/");
  EXPECT_EQ(editor.text(B::ProgramDir), "/");
  EXPECT_EQ(editor.text(B::ClientProgram), "/demo1.exe");
}

TEST(EnvironmentEditor, DirectPrintIsOnOnlyForOne) {
  // Only the exact quoted value "1" turns direct print on; "11", "2" and an empty file all leave
  // it off.
  const std::pair<const char*, bool> cases[] = {{"\"1\"\r\n", true}, {"\"0\"\r\n", false}, {"\"2\"\r\n", false},
                                                {"", false}, {"\"11\"\r\n", false}};
  for (const auto& [text, on] : cases) {
    EditorFolder f("env_flag");
    f.writeSettings();
    f.write("WINCTL.cfg", text);
    WorkbenchSettings settings;
    ConfigPaths paths;
    EnvironmentEditor editor(settings, paths);
    ASSERT_TRUE(editor.open());
    EXPECT_EQ(editor.directPrint(), on) << text;
  }
}

TEST(EnvironmentEditor, SavingWritesBothFilesTheSnapshotAndEntersProgramDir) {
  EditorFolder f("env_save");
  f.writeSettings();
  kumi::testing::ScratchDir elsewhere("wb_env_save_newprog");
  WorkbenchSettings settings;
  ConfigPaths paths;
  EnvironmentEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  EXPECT_EQ(editor.text(B::ViewerProgram), "view");
  // Text typed in UTF-8 is stored as CP932, so the file and settings checks below compare against
  // sjis().
  editor.setText(B::DataDir, "/データ/");
  editor.setText(B::ProgramDir, elsewhere.stored());
  editor.setDirectPrint(true);
  const SaveOutcome out = editor.save();
  ASSERT_TRUE(out.saved()) << out.message;
  EXPECT_EQ(f.read("WINCTL.cfg"), "\"1\"\r\n");
  // Keys 3, 4, 5, 1, 2, 7, 6, 8; the rows the window does not show keep
  // their values.
  EXPECT_EQ(linesOf(f.read("WINPRM.cfg")),
            (std::vector<std::string>{"3,\"" + sjis("/データ/") + "\"", "4,\"" + f.clientProgram() + "\"",
                                      "5,\"img\"", "1,\"view\"", "2,\"" + elsewhere.stored() + "\"",
                                      "7,\"edit\"", "6,\"dev\"", "8,\"sheet\""}));
  EXPECT_EQ(settings.programs.dataDir, sjis("/データ/"));
  EXPECT_EQ(settings.directPrint, "1");
  // The snapshot holds the new values, taken from the files just written.
  const auto snapshot = linesOf(f.snapshot());
  ASSERT_EQ(snapshot.size(), 34u);
  EXPECT_EQ(snapshot[0], "3,\"" + sjis("/データ/") + "\"");
  EXPECT_EQ(snapshot[8], "\"1\"");
  // Saving enters the newly chosen program folder.
  EXPECT_EQ(platform::currentDirectory(), elsewhere.stored());
}

TEST(EnvironmentEditor, AnEmptyRequiredBoxSavesOnlyTheFlag) {
  for (B required : {B::ProgramDir, B::DataDir, B::ClientProgram}) {
    EditorFolder f("env_required");
    f.writeSettings();
    const std::string winprm = f.read("WINPRM.cfg");
    WorkbenchSettings settings;
    ConfigPaths paths;
    EnvironmentEditor editor(settings, paths);
    ASSERT_TRUE(editor.open());
    // Each of the three required boxes is emptied in turn. The save is refused, yet the
    // direct-print flag is still written, while WINPRM.cfg, the imageTool setting and the current
    // directory stay as they were.
    editor.setText(required, "");
    editor.setText(B::ImageTool, "new");
    editor.setDirectPrint(true);
    const SaveOutcome out = editor.save();
    EXPECT_EQ(out.kind, SaveOutcome::Kind::Refused);
    EXPECT_EQ(out.message, "省略できません");
    EXPECT_EQ(out.caption, "エラーメッセージ");
    EXPECT_EQ(f.read("WINCTL.cfg"), "\"1\"\r\n");
    EXPECT_EQ(f.read("WINPRM.cfg"), winprm);
    EXPECT_EQ(settings.programs.imageTool, "img");
    EXPECT_EQ(platform::currentDirectory(), f.programs().stored());
  }
}

TEST(EnvironmentEditor, AValueTheFilesCannotHoldIsRefusedBeforeAnythingIsWritten) {
  // One text with characters CP932 lacks and one with a double quote; unlike an empty box, these
  // stop the flag from being written too.
  for (const char* bad : {"/한글/", "/a\"b/"}) {
    EditorFolder f("env_refuse");
    f.writeSettings();
    const std::string winprm = f.read("WINPRM.cfg");
    WorkbenchSettings settings;
    ConfigPaths paths;
    EnvironmentEditor editor(settings, paths);
    ASSERT_TRUE(editor.open());
    editor.setText(B::DataDir, bad);
    editor.setDirectPrint(true);
    const SaveOutcome out = editor.save();
    EXPECT_EQ(out.kind, SaveOutcome::Kind::Refused);
    // The message names the refused box by its label in the window.
    EXPECT_NE(out.message.find("「画像・データファイルパス名：」"), std::string::npos) << out.message;
    EXPECT_EQ(f.read("WINCTL.cfg"), "\"0\"\r\n");
    EXPECT_EQ(f.read("WINPRM.cfg"), winprm);
    // Exactly the five settings files remain, so no extra file is left behind.
    EXPECT_EQ(f.programs().fileCount(), 5u);
  }
}

TEST(EnvironmentEditor, TheFolderChooserFillsTheBoxItsTargetNames) {
  EditorFolder f("env_folder");
  f.writeSettings();
  WorkbenchSettings settings;
  ConfigPaths paths;
  EnvironmentEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  const WorkbenchSettings before = settings;
  // Target "1" fills DataDir, "2" fills ClientProgram and "3" fills ProgramDir; "9" here also
  // lands in ProgramDir.
  const std::pair<const char*, B> cases[] = {{"1", B::DataDir}, {"3", B::ProgramDir}, {"2", B::ClientProgram},
                                             {"9", B::ProgramDir}};
  for (const auto& [target, box] : cases) {
    // chooseFolder returns a SaveOutcome, and saved() here means the box took the text.
    EXPECT_TRUE(editor.chooseFolder(target, std::string("/chosen") + target + "/").saved());
    EXPECT_EQ(editor.text(box), std::string("/chosen") + target + "/") << target;
  }
  // Refused: the box keeps its text.
  EXPECT_EQ(editor.chooseFolder("1", "/한/").kind, SaveOutcome::Kind::Refused);
  EXPECT_EQ(editor.text(B::DataDir), "/chosen1/");
  // Nothing reaches the store before "登録".
  EXPECT_EQ(settings.programs.dataDir, before.programs.dataDir);
  // A chosen folder gets a trailing separator, while the root keeps its single one.
  EXPECT_EQ(folderChoiceText("/usr/share"), "/usr/share/");
  EXPECT_EQ(folderChoiceText("/"), "/");
}

}  // namespace
}  // namespace kumi::workbench
