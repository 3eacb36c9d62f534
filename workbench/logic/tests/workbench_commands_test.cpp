/*
 * Tests WorkbenchCommands against a RecordingStarter, and then the real ProcessStarter. Each
 * command must build its command line from the stored settings, run it in ProgramDir, and report a
 * failed start under its caption through the message log. The wordpad command must create the note
 * in DataDir without truncating it. typeset must restore the client snapshot, then start the
 * client, then save the snapshot, and each step must run even after a failure. The fixture puts a
 * scratch folder in place as the current directory before the config paths are resolved, so every
 * settings file read or written lives in that folder.
 */
#include "workbench/logic/workbench_commands.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "testing/message_log.h"
#include "testing/scratch_dir.h"
#include "workbench/logic/client_snapshot.h"
#include "workbench/logic/tests/recording_starter.h"

namespace kumi::workbench {
namespace {

using kumi::testing::CurrentDirectory;
using kumi::testing::MessageLog;
using kumi::testing::ScratchDir;
using testing::RecordingStarter;

class CommandsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: the scratch folder, then the current-directory switch,
  // then the references commands_ holds, which must already exist.
  CommandsTest() : dir_("wb_commands"), here_(dir_.path()), commands_(settings_, paths_, starter_) {
    settings_.programs.programDir = "C:\\SYS\\";
    settings_.programs.dataDir = dir_.stored();
    settings_.programs.pageEditProgram = "C:\\edit\\writer.exe";
    settings_.programs.imageTool = "C:\\img\\conv";
    settings_.programs.devProgram = "C:\\dev\\ide";
    // Resolved only after here_ has switched folders, so the paths point into the scratch folder.
    EXPECT_TRUE(ResolveConfigPaths(paths_));
  }

  ScratchDir dir_;
  CurrentDirectory here_;
  WorkbenchSettings settings_;
  ConfigPaths paths_;
  RecordingStarter starter_;
  WorkbenchCommands commands_;
};

TEST_F(CommandsTest, EachCommandStartsItsCommandLineInProgramDir) {
  struct Case {
    // A pointer to the command under test, so one loop covers every void command.
    void (WorkbenchCommands::*command)();
    std::string line;
  };
  const Case cases[] = {
      {&WorkbenchCommands::outputConversion, "C:\\SYS\\platemaker G"},
      {&WorkbenchCommands::print, "C:\\SYS\\leafview G"},
      {&WorkbenchCommands::ole, "C:\\SYS\\embedhost G"},
      {&WorkbenchCommands::pageEdit, "C:\\edit\\writer.exe"},
      {&WorkbenchCommands::imageTool, "C:\\img\\conv"},
      {&WorkbenchCommands::explorer, "\\WINDOWS\\EXPLORER.EXE " + dir_.stored()},
  };
  for (const Case& c : cases) {
    // Cleared for each case so lines() holds exactly the one start.
    starter_.started.clear();
    (commands_.*c.command)();
    ASSERT_EQ(starter_.lines(), std::vector<std::string>{c.line});
    // Even the stored programs and the file manager run in ProgramDir.
    EXPECT_EQ(starter_.started[0].folder, "C:\\SYS\\");
  }
  // After the loop, started[0] is the last case, explorer; it goes through the desktop's opener.
  EXPECT_TRUE(starter_.started[0].desktopOpen);  // the file manager opens DataDir
}

TEST_F(CommandsTest, AFailedStartIsReportedUnderItsCaption) {
  MessageLog log;
  starter_.fails = true;
  commands_.outputConversion();
  commands_.pageEdit();
  commands_.wordpad();
  EXPECT_EQ(commands_.dtp(), AfterCommand::CloseMainWindow);
  // Each line pairs the caption with the starter's failure text: the full command line, the
  // program's path, the editor's name, or "エラー".
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "C:\\SYS\\platemaker G\t起動できません。",
                             "C:\\edit\\writer.exe\t起動できません。",
                             "\\Program Files\\Accessories\\WORDPAD.EXE\t起動できません。",
                             "エラー\t起動できません。",
                         }));
  starter_.fails = false;
  EXPECT_EQ(commands_.dtp(), AfterCommand::Stay);
}

TEST_F(CommandsTest, TheTextEditorOpensTheNoteInDataDirWithoutEmptyingIt) {
  // An existing note with content, which the command must not truncate.
  dir_.write("メモ.txt", "keep");
  commands_.wordpad();
  ASSERT_EQ(starter_.started.size(), 1u);
  EXPECT_TRUE(starter_.started[0].desktopOpen);
  EXPECT_EQ(starter_.started[0].args, std::vector<std::string>{dir_.stored() + "メモ.txt"});
  EXPECT_EQ(dir_.read("メモ.txt"), "keep");
  std::filesystem::remove(dir_.path() / "メモ.txt");
  commands_.wordpad();
  // Once the note is removed, the command creates it again before starting the editor.
  EXPECT_TRUE(dir_.exists("メモ.txt"));
}

TEST_F(CommandsTest, TheTextEditorWithoutItsFolderSaysSoAndStartsNothing) {
  MessageLog log;
  // A DataDir that does not exist, so the note cannot be created.
  settings_.programs.dataDir = dir_.stored() + "gone/";
  commands_.wordpad();
  // The editor is never started when the note could not be made.
  EXPECT_TRUE(starter_.started.empty());
  EXPECT_NE(log.text().find("パスが見つかりません。"), std::string::npos) << log.text();
}

// The typeset command's three steps: restore, start, save. Each runs even
// when the one before failed.
class TypesetTest : public CommandsTest {
 protected:
  TypesetTest() {
    // The client lives in the scratch folder and is started as stored.
    settings_.programs.clientProgram = dir_.stored() + "client.exe";
    writeWorking("C:\\old\\");
  }
  void writeWorking(const std::string& programDir) {
    // A copy, so the working WINPRM.cfg can name a different ProgramDir from the one in settings_.
    settings::ProgramPaths p = settings_.programs;
    p.programDir = programDir;
    EXPECT_TRUE(saveProgramPaths(programPathsFile(), p));
    // Every settings file the snapshot covers is written, so SaveClientSnapshot has everything to
    // read.
    EXPECT_TRUE(saveDirectPrint(paths_, "0"));
    EXPECT_TRUE(saveRuleWidths(paths_, {"1", "2", "3", "4", "5", "6", "7", "8", "15"}));
    EXPECT_TRUE(saveFontFaces(paths_, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_TRUE(saveUserColors(paths_, {"1", "2", "3", "4", "5", "6", "7"}));
  }
};

TEST_F(TypesetTest, WithoutASnapshotTheClientStillStartsAndTheSnapshotIsWritten) {
  MessageLog log;
  // There is no client.ctl yet, so the restore fails, and that failure is not reported (the log
  // stays empty).
  commands_.typeset();
  EXPECT_EQ(starter_.lines(), std::vector<std::string>{dir_.stored() + "client.exe"});
  EXPECT_TRUE(dir_.exists("client.ctl"));
  EXPECT_EQ(log.text(), "");
}

TEST_F(TypesetTest, AFailedStartStillWritesTheSnapshot) {
  starter_.fails = true;
  commands_.typeset();
  EXPECT_EQ(starter_.started.size(), 1u);
  ASSERT_TRUE(dir_.exists("client.ctl"));
  // The snapshot holds key 2 with the ProgramDir of the working files, C:\old\.
  EXPECT_NE(dir_.read("client.ctl").find("2,\"C:\\old\\\""), std::string::npos);
}

TEST_F(TypesetTest, TheSnapshotIsRestoredBeforeTheClientStarts) {
  commands_.typeset();                 // the snapshot holds C:\old\ .
  writeWorking("C:\\new\\");           // the working files moved on
  settings_.programs.programDir = "";  // and so did the store
  commands_.typeset();
  EXPECT_NE(dir_.read("WINPRM.cfg").find("2,\"C:\\old\\\""), std::string::npos);
  EXPECT_EQ(settings_.programs.programDir, "C:\\old\\");
  // The client ran in the restored folder, which shows the restore came before the start.
  EXPECT_EQ(starter_.started.back().folder, "C:\\old\\");
}

TEST_F(TypesetTest, AClientWithoutANameIsReportedAndAnEmptyStartFailsSilently) {
  MessageLog log;
  settings_.programs.clientProgram = "";
  writeWorking("C:\\old\\");
  commands_.typeset();
  // Only the restore's message about the missing name is shown; the start's own failure is not.
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "エラー\t開発実行用プログラム名が不明です。\\r\\n環境設定で登録して下さい。"});
  ASSERT_EQ(starter_.started.size(), 1u);
  // The start is still attempted with an empty program.
  EXPECT_EQ(starter_.started[0].program, "");
}

TEST_F(TypesetTest, AnUnreadableSettingsFileStillLetsTheClientStart) {
  // With a settings file gone, the snapshot cannot be read in full.
  std::filesystem::remove(dir_.path() / "WINKEI.cfg");
  commands_.typeset();
  EXPECT_EQ(starter_.started.size(), 1u);
  EXPECT_FALSE(dir_.exists("client.ctl"));  // nothing half-read was written
}

}  // namespace
}  // namespace kumi::workbench

namespace kumi::workbench {
namespace {

// The desktop's programs are reached through xdg-open; without it the file
// manager's start fails with a message the user can read.
TEST(ProcessStarter, WithoutTheDesktopsOpenerTheStartFailsInJapanese) {
  // An empty folder as PATH, so no xdg-open can be found.
  ScratchDir empty("wb_no_opener");
  // getenv may return null; an empty PATH is put back in that case.
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", empty.path().c_str(), 1);
  ProcessStarter starter;
  std::string error;
  // desktopOpen is true, so the start goes through the desktop's opener rather than running the
  // named program.
  const bool started = starter.start(Command{"\\WINDOWS\\EXPLORER.EXE", {empty.stored()}, "", true}, error);
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(started);
  EXPECT_EQ(error, "ファイルを開くデスクトップのプログラム (xdg-open) がインストールされていません。");
}

TEST(ProcessStarter, StartsAProgramWithoutWaitingAndReportsOneThatIsNotThere) {
  ScratchDir dir("wb_starter");
  ProcessStarter starter;
  std::string error;
  // The program ends only once the test lets it: a start that waited for it
  // would never come back.
  const std::string go = dir.stored() + "go";
  // The shell loop ends once the go file exists or the scratch folder is removed, so it cannot
  // outlive the test.
  EXPECT_TRUE(starter.start(
      Command{"/bin/sh", {"-c", "while [ -d '" + dir.stored() + "' ] && [ ! -e '" + go + "' ]; do sleep 0.05; done"}, dir.stored(), false}, error))
      << error;
  // Lets the started program end.
  dir.write("go", "");
  // A program that does not exist fails, and the error names it.
  EXPECT_FALSE(starter.start(Command{dir.stored() + "platemaker", {"G"}, dir.stored(), false}, error));
  EXPECT_NE(error.find("platemaker"), std::string::npos) << error;
  // An empty program fails as well.
  EXPECT_FALSE(starter.start(Command{"", {}, "", false}, error));
}

}  // namespace
}  // namespace kumi::workbench
