/*
 * Tests the client snapshot: SaveClientSnapshot copies the five working files into a .ctl file
 * beside the client program, and RestoreClientSnapshot reads it back by its bare name from the
 * current directory into the working files. The fixture builds a program folder, which is also the
 * current directory, and a separate client folder. It fills each working file with values tagged
 * so that a save made from "a" files and a restore over "b" files can be told apart. Further tests
 * cover how the snapshot's names are derived and the text round trip.
 */
#include "workbench/logic/client_snapshot.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "testing/message_log.h"
#include "testing/scratch_dir.h"

namespace kumi::workbench {
namespace {

using testing::CurrentDirectory;
using testing::MessageLog;
using testing::ScratchDir;

// The five files whose lines make up the snapshot, in the order their lines appear in it.
const char* const kWorkingFiles[] = {"WINPRM.cfg", "WINCTL.cfg", "WINKEI.cfg", "WINFONT.cfg", "WINCOLOR.cfg"};

// A program folder with the five working files, the client program living in
// a folder of its own, and the current directory in the program folder.
class SnapshotTest : public ::testing::Test {
 protected:
  SnapshotTest()
      : programs_("wb_snapshot_programs"), client_("wb_snapshot_client"), here_(programs_.path()) {
    // The client program lies in the client folder, so its snapshot is expected there as
    // sample.ctl.
    clientProgram_ = client_.stored() + "sample.exe";
    writeWorkingFiles("a");
    // Paths are resolved only after the files exist and while the program folder is the current
    // directory.
    EXPECT_TRUE(ResolveConfigPaths(paths_));
  }

  // Five working files whose every value carries `tag`.
  void writeWorkingFiles(const std::string& tag) {
    std::string prm;
    const char keys[] = {'3', '4', '5', '1', '2', '7', '6', '8'};
    for (int i = 0; i < 8; ++i) {
      const std::string value = i == 1 ? clientProgram_ : "C:\\" + tag + std::to_string(i) + "\\";
      prm += std::string(1, keys[i]) + ",\"" + value + "\"\r\n";
    }
    programs_.write("WINPRM.cfg", prm);
    // WINCTL.cfg holds a single line: "1" under tag "a", and "0" otherwise.
    programs_.write("WINCTL.cfg", tag == "a" ? "\"1\"\r\n" : "\"0\"\r\n");
    std::string kei, font, colour;
    // Nine lines each go to WINKEI.cfg and WINFONT.cfg and seven to WINCOLOR.cfg; with the eight
    // of WINPRM.cfg and the one of WINCTL.cfg, that makes 34 lines.
    for (int i = 1; i <= 9; ++i) kei += "\"" + tag + std::to_string(i * 10) + "\"\r\n";
    for (int i = 1; i <= 9; ++i) font += "\"F" + std::to_string(i) + "\",\"" + tag + "書体" + std::to_string(i) + "\"\r\n";
    for (int i = 1; i <= 7; ++i) colour += "\"" + tag + "0000" + std::to_string(i) + "\"\r\n";
    programs_.write("WINKEI.cfg", kei);
    programs_.write("WINFONT.cfg", font);
    programs_.write("WINCOLOR.cfg", colour);
  }

  std::map<std::string, std::string> workingFiles() const {
    std::map<std::string, std::string> files;
    for (const char* name : kWorkingFiles) files[name] = programs_.read(name);
    return files;
  }

  ScratchDir programs_;
  ScratchDir client_;
  CurrentDirectory here_;
  std::string clientProgram_;
  ConfigPaths paths_;
  WorkbenchSettings settings_;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // A text that does not end in CR LF leaves a tail, which fails this expectation.
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

TEST_F(SnapshotTest, IsWrittenBesideTheClientProgramInThirtyFourLines) {
  ASSERT_TRUE(SaveClientSnapshot(settings_, paths_));
  ASSERT_TRUE(client_.exists("sample.ctl"));
  EXPECT_FALSE(programs_.exists("sample.ctl"));
  const auto lines = linesOf(client_.read("sample.ctl"));
  // Line indices: 0-7 WINPRM.cfg, 8 WINCTL.cfg, 9-17 WINKEI.cfg, 18-26 WINFONT.cfg, 27-33
  // WINCOLOR.cfg.
  ASSERT_EQ(lines.size(), kClientSnapshotLines);
  // Lines 1-8 are WINPRM.cfg's lines as they stand.
  EXPECT_EQ(linesOf(programs_.read("WINPRM.cfg")), std::vector<std::string>(lines.begin(), lines.begin() + 8));
  EXPECT_EQ(lines[8], "\"1\"");
  EXPECT_EQ(lines[9], "\"a10\"");
  EXPECT_EQ(lines[17], "\"a90\"");
  EXPECT_EQ(lines[18], "\"F1\",\"a書体1\"");
  EXPECT_EQ(lines[26], "\"F9\",\"a書体9\"");
  EXPECT_EQ(lines[27], "\"a00001\"");
  EXPECT_EQ(lines[33], "\"a00007\"");
  // The store now holds what the files hold.
  EXPECT_EQ(settings_.programs.clientProgram, clientProgram_);
  EXPECT_EQ(settings_.fontFaces[4], "a書体5");
}

TEST_F(SnapshotTest, RestoreBringsEveryLineBackIntoTheWorkingFiles) {
  ASSERT_TRUE(SaveClientSnapshot(settings_, paths_));
  const auto saved = workingFiles();
  // The snapshot is read by its bare name from the current directory.
  std::filesystem::copy_file(client_.path() / "sample.ctl", programs_.path() / "sample.ctl");
  // Rewriting the files with "b" values makes the restore's effect visible.
  writeWorkingFiles("b");
  ASSERT_NE(workingFiles(), saved);
  WorkbenchSettings fresh;
  // The fresh store knows only the client program, which names the snapshot; the restore fills in
  // the rest.
  fresh.programs.clientProgram = clientProgram_;
  ASSERT_TRUE(RestoreClientSnapshot(fresh, paths_));
  EXPECT_EQ(workingFiles(), saved);
  // programDir comes from WINPRM.cfg's line at index 4 as it was written under "a".
  EXPECT_EQ(fresh.programs.programDir, "C:\\a4\\");
  EXPECT_EQ(fresh.directPrint, "1");
  EXPECT_EQ(fresh.userColors[6], "a00007");
}

TEST_F(SnapshotTest, ASnapshotBesideTheClientIsNotFoundFromAnotherDirectory) {
  ASSERT_TRUE(SaveClientSnapshot(settings_, paths_));
  writeWorkingFiles("b");
  // The snapshot lies only in the client folder while the restore looks in the current directory,
  // so the restore fails and the "b" files stay.
  const auto before = workingFiles();
  MessageLog log;
  const Status restored = RestoreClientSnapshot(settings_, paths_);
  EXPECT_FALSE(restored);
  EXPECT_NE(restored.error.find("sample.ctl"), std::string::npos) << restored.error;
  EXPECT_EQ(workingFiles(), before);
  EXPECT_EQ(log.text(), "");  // silent: the caller decides
}

TEST_F(SnapshotTest, AShortOrMalformedSnapshotChangesNoWorkingFile) {
  ASSERT_TRUE(SaveClientSnapshot(settings_, paths_));
  const std::string good = client_.read("sample.ctl");
  const auto lines = linesOf(good);
  std::string short33, keyless;
  // Three bad inputs: an empty file, a file one line short, and a file whose font line at index 20
  // is replaced by a value without its key.
  for (size_t i = 0; i < 33; ++i) short33 += lines[i] + "\r\n";
  for (size_t i = 0; i < 34; ++i) keyless += (i == 20 ? std::string("\"face\"") : lines[i]) + "\r\n";
  writeWorkingFiles("b");
  const auto before = workingFiles();
  for (const std::string& bad : {std::string(), short33, keyless}) {
    programs_.write("sample.ctl", bad);
    WorkbenchSettings s;
    s.programs.clientProgram = clientProgram_;
    EXPECT_FALSE(RestoreClientSnapshot(s, paths_));
    EXPECT_EQ(workingFiles(), before);
    // A refused restore leaves the store's client program as it was.
    EXPECT_EQ(s.programs.clientProgram, clientProgram_);
  }
}

TEST_F(SnapshotTest, AClientWithoutABaseNameIsReportedOnRestoreAndWritesNothingOnSave) {
  MessageLog log;
  WorkbenchSettings s;
  // A client path that ends in a separator has no base name, so no snapshot name can be formed
  // from it.
  s.programs.clientProgram = "C:\\DIR\\";
  const auto before = workingFiles();
  EXPECT_FALSE(RestoreClientSnapshot(s, paths_));
  // The restore reports the missing name through the message log.
  EXPECT_EQ(log.text(), "エラー\t開発実行用プログラム名が不明です。\\r\\n環境設定で登録して下さい。\n");
  EXPECT_EQ(workingFiles(), before);

  // A minimal WINPRM.cfg; the save then succeeds yet creates no file in either folder.
  programs_.write("WINPRM.cfg", "3,\"d\\\"\r\n4,\"\"\r\n");
  const size_t filesBefore = programs_.fileCount();
  EXPECT_TRUE(SaveClientSnapshot(s, paths_));
  EXPECT_EQ(programs_.fileCount(), filesBefore);
  EXPECT_EQ(client_.fileCount(), 0u);
}

TEST_F(SnapshotTest, AMissingWorkingFileFailsTheSaveBeforeTheOldSnapshotIsTouched) {
  ASSERT_TRUE(SaveClientSnapshot(settings_, paths_));
  const std::string old = client_.read("sample.ctl");
  writeWorkingFiles("b");
  // Removing one working file must fail the save, with that file's name in the error.
  std::filesystem::remove(programs_.path() / "WINCOLOR.cfg");
  const Status saved = SaveClientSnapshot(settings_, paths_);
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.error.find("WINCOLOR.cfg"), std::string::npos) << saved.error;
  // The earlier snapshot survives the failed save unchanged.
  EXPECT_EQ(client_.read("sample.ctl"), old);
}

TEST(ClientSnapshotNames, FollowTheClientProgram) {
  EXPECT_EQ(snapshotPathForWriting("C:\\APP\\sample.exe"), "C:\\APP\\sample.ctl");
  EXPECT_EQ(snapshotNameForReading("C:\\APP\\sample.exe"), "sample.ctl");
  EXPECT_EQ(snapshotPathForWriting("sample.exe"), "sample.ctl");  // no folder: the current one
  // A path without a base name gives an empty name, for writing as for reading.
  EXPECT_EQ(snapshotPathForWriting("C:\\APP\\"), "");
  EXPECT_EQ(snapshotNameForReading(""), "");
}

TEST(ClientSnapshotText, RoundTripsAndRefusesWhatItCannotHold) {
  WorkbenchSettings s;
  s.programs.dataDir = "C:\\d\\";
  s.directPrint = "0";
  s.fontFaces[8] = "IPAMincho";
  // Formatting and parsing back keeps values such as dataDir and a font face.
  const auto text = formatClientSnapshot(s);
  ASSERT_TRUE(text);
  const auto back = parseClientSnapshot(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->programs.dataDir, "C:\\d\\");
  EXPECT_EQ(back->fontFaces[8], "IPAMincho");
  // A double quote inside a value cannot be held in the snapshot's quoted lines, so formatting
  // refuses.
  s.userColors[2] = "a\"b";
  EXPECT_FALSE(formatClientSnapshot(s));
}

}  // namespace
}  // namespace kumi::workbench
