/*
 * Drives OutputPanel through a recording launcher and a message log, checking the range names,
 * state fields, launched commands and messages each button produces. Each test builds its own
 * state, launcher and panel, so nothing carries over between cases. Two tests run real scripts
 * through ProcessLauncher to show the waiting, the working folder and the arguments.
 */
#include "viewer/logic/output_panel.h"

#include <fstream>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "viewer/logic/tests/test_support.h"

namespace kumi::viewer {
namespace {

using testing::MessageLog;
using testing::RecordingLauncher;

// A run with fixed program and data folders; only the run's first and last page names vary.
ViewerState runOf(const char* first, const char* last) {
  ViewerState s;
  s.programDir = "C:\\PROG\\";
  s.dataDir = "C:\\DATA\\";
  s.firstPage = first;
  s.lastPage = last;
  return s;
}

TEST(OutputPanel, ATypedRangeOpensThePreviewOnItsFirstPage) {
  ViewerState state = runOf("0001", "0020");
  RecordingLauncher launcher;
  OutputPanel panel(state, launcher);
  // The preview path: "1" and "12" become "0001" and "0012", their numbers go to currentPage and
  // rangeEndNumber, directPrintChoice stays 0 and nothing is launched.
  const auto r = panel.start({.directPrint = false, .allPages = false, .from = "1", .to = "12"});
  EXPECT_TRUE(r.openPreview);
  EXPECT_TRUE(r.selectPageRange);
  EXPECT_FALSE(r.emptyRangeBoxes);
  EXPECT_EQ(state.rangeStart, "0001");
  EXPECT_EQ(state.rangeEnd, "0012");
  EXPECT_EQ(state.currentPage, 1);
  EXPECT_EQ(state.rangeEndNumber, 12);
  EXPECT_EQ(state.directPrintChoice, 0);
  EXPECT_TRUE(launcher.started.empty());
}

TEST(OutputPanel, DirectPrintingStartsThePrintProgramWithTheRange) {
  ViewerState state = runOf("0001", "0020");
  RecordingLauncher launcher;
  OutputPanel panel(state, launcher);
  // Direct printing runs programDir + "sheetpress.exe" with the range and "PR", and lastCommand is
  // that command's text.
  const auto r = panel.start({.directPrint = true, .allPages = false, .from = "1", .to = "12"});
  EXPECT_FALSE(r.openPreview);
  EXPECT_FALSE(r.failed);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, "C:\\PROG\\sheetpress.exe");
  EXPECT_EQ(launcher.started[0].args, (std::vector<std::string>{"0001", "0012", "PR"}));
  EXPECT_EQ(launcher.started[0].folder, "C:\\PROG\\");  // it finds its settings there
  EXPECT_EQ(state.lastCommand, "C:\\PROG\\sheetpress.exe 0001 0012 PR");
  EXPECT_EQ(state.directPrintChoice, 1);
}

TEST(OutputPanel, TypedNamesAreCutToFourCharactersThenNormalised) {
  struct Case { const char* from; const char* to; const char* start; const char* end; };
  // Traced: "12345" is cut to "1234"; "2.5" reads 2.5, named "02.5"; "" becomes four blanks, read
  // as 0; "x" also reads 0; "-7" reads -7, whose name drops the sign.
  const Case cases[] = {{"12345", "2.5", "1234", "02.5"},
                        {"", "", "0000", "0000"},
                        {"  3", "x", "0003", "0000"},
                        {"-7", "007", "0007", "0007"}};
  for (const Case& c : cases) {
    ViewerState state = runOf("0001", "0020");
    RecordingLauncher launcher;
    OutputPanel panel(state, launcher);
    panel.start({.directPrint = false, .allPages = false, .from = c.from, .to = c.to});
    EXPECT_EQ(state.rangeStart, c.start) << c.from;
    EXPECT_EQ(state.rangeEnd, c.end) << c.to;
  }
}

TEST(OutputPanel, AllPagesTakesTheRunsRangeAndEmptiesTheBoxes) {
  ViewerState state = runOf("0003", "0010");
  RecordingLauncher launcher;
  OutputPanel panel(state, launcher);
  // With "すべて" the typed 5 and 6 are ignored; the run's own 0003 to 0010 are taken.
  const auto r = panel.start({.directPrint = false, .allPages = true, .from = "5", .to = "6"});
  EXPECT_TRUE(r.openPreview);
  EXPECT_TRUE(r.emptyRangeBoxes);
  EXPECT_EQ(state.rangeStart, "0003");
  EXPECT_EQ(state.rangeEnd, "0010");
  EXPECT_EQ(state.currentPage, 3);
  EXPECT_EQ(state.rangeEndNumber, 10);
}

TEST(OutputPanel, ARunWithoutPageNumbersFailsWithTheCaptionError) {
  MessageLog log;
  // A first page of four blanks is no number, so the run fails with a type mismatch, expected as
  // caption and text separated by a tab.
  ViewerState state = runOf("    ", "0010");
  RecordingLauncher launcher;
  OutputPanel panel(state, launcher);
  const auto r = panel.start({.directPrint = false, .allPages = true, .from = "", .to = ""});
  EXPECT_TRUE(r.failed);
  EXPECT_FALSE(r.openPreview);
  EXPECT_FALSE(r.emptyRangeBoxes);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"エラー\t型が一致しません。"}));
}

// A range whose first page comes after its last would print nothing and
// blame the page metafiles: it is said so, and neither printed nor previewed.
TEST(OutputPanel, ABackwardsRangeIsSaidSoAndGoesNoFurther) {
  struct Case {
    const char* first;  // the run's pages
    const char* last;
    bool all;           // "すべて", else the typed range
    const char* from;
    const char* to;
    bool backwards;
  };
  // "2.5" to "2" is backwards since 2.5 > 2; "4" to "" is 4 to 0; "12345" to "1300" is 1234 to
  // 1300, so it goes forwards.
  const Case cases[] = {
      {"0001", "0020", false, "4", "2", true},
      {"0001", "0020", false, "2.5", "2", true},
      {"0001", "0020", false, "4", "", true},      // an empty box is page 0
      {"0010", "0003", true, "", "", true},        // a run whose pages went backwards
      {"0001", "0020", false, "2", "4", false},
      {"0001", "0020", false, "3", "3", false},
      {"0001", "0020", false, "12345", "1300", false},  // 1234 to 1300
  };
  for (const Case& c : cases) {
    // Each case is tried both printed and previewed; a backwards range must stop both.
    for (bool direct : {true, false}) {
      MessageLog log;
      ViewerState state = runOf(c.first, c.last);
      RecordingLauncher launcher;
      OutputPanel panel(state, launcher);
      const auto r =
          panel.start({.directPrint = direct, .allPages = c.all, .from = c.from, .to = c.to});
      const std::string what =
          std::string(c.from) + " to " + c.to + (direct ? " printed" : " previewed");
      EXPECT_EQ(r.failed, c.backwards) << what;
      if (c.backwards) {
        EXPECT_EQ(log.lines(), std::vector<std::string>{"印刷範囲\t開始ページが終了ページより後です。"})
            << what;
        EXPECT_TRUE(launcher.started.empty()) << what;
        EXPECT_FALSE(r.openPreview) << what;
      } else {
        EXPECT_TRUE(log.lines().empty()) << what;
        // Exactly one of the two happens: the print program starts or the preview opens.
        EXPECT_EQ(launcher.started.size() + (r.openPreview ? 1 : 0), 1u) << what;
      }
    }
  }
}

TEST(OutputPanel, APrintProgramThatCannotStartIsReported) {
  MessageLog log;
  ViewerState state = runOf("0001", "0002");
  RecordingLauncher launcher;
  // failWith makes the recording launcher refuse the start with this text.
  launcher.failWith = "sheetpress: No such file or directory";
  OutputPanel panel(state, launcher);
  EXPECT_TRUE(panel.start({.directPrint = true, .allPages = true, .from = "", .to = ""}).failed);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"エラー\tsheetpress: No such file or directory"}));
}

TEST(OutputPanel, StatusTellsWhetherStopWasAsked) {
  ViewerState state = runOf("0001", "0002");
  RecordingLauncher launcher;
  OutputPanel panel(state, launcher);
  // A stop asked before a start is cleared once the run has gone through.
  panel.requestStop();
  EXPECT_EQ(panel.statusText(), "印刷中止");
  panel.start({.directPrint = false, .allPages = true, .from = "", .to = ""});
  EXPECT_EQ(panel.statusText(), "印刷終了");
}

TEST(OutputPanel, TypesettingInfoStartsTheReportProgramThenShowsTheReport) {
  ViewerState state = runOf("0001", "0002");
  RecordingLauncher launcher;
  OutputPanel panel(state, launcher);
  panel.typesettingInfo();
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[0].text(), "C:\\PROG\\lbpsend.exe");
  EXPECT_TRUE(launcher.started[1].desktopOpen);
  EXPECT_EQ(launcher.started[1].args, std::vector<std::string>{"C:\\PROG\\chohyo.dat"});
  EXPECT_EQ(state.lastCommand, "\\Program Files\\Accessories\\WORDPAD.EXE C:\\PROG\\chohyo.dat");
  // The report is opened once it is written, not while the program still writes it.
  EXPECT_EQ(launcher.waited, (std::vector<int>{OutputPanel::kReportWaitMs, 0}));
}

// The script sleeps before writing its file, so the file exists right after the call only if
// startAndWait waited for the end.
TEST(ProcessLauncher, StartAndWaitReturnsOnceTheProgramHasEnded) {
  testing::ScratchDir dir("launcher_wait");
  dir.write("report", "#!/bin/sh\nsleep 0.3\necho written > report.txt\n");
  const std::string script = (dir.path() / "report").string();
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  ProcessLauncher launcher;
  std::string error;
  ASSERT_TRUE(launcher.startAndWait({script, {}, dir.stored()}, 10000, error)) << error;
  EXPECT_TRUE(dir.exists("report.txt"));
}

TEST(OutputPanel, AFailedStartIsCaptionedWithItsCommandLineAndStopsTheButton) {
  MessageLog log;
  ViewerState state = runOf("0001", "0002");
  RecordingLauncher launcher;
  launcher.failWith = "cannot start";
  OutputPanel panel(state, launcher);
  // The first program fails, so the second is never started and the message's caption is the
  // failing command line.
  panel.typesettingInfo();
  EXPECT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"C:\\PROG\\lbpsend.exe\tcannot start"}));
}

TEST(OutputPanel, LipsOutputAsksBeforeTheSecondProgram) {
  for (const char* answer : {"yes", "no"}) {
    // The log's answer replies to the confirmation; with "no" only the first program runs.
    MessageLog log(answer);
    ViewerState state = runOf("0001", "0002");
    RecordingLauncher launcher;
    OutputPanel panel(state, launcher);
    panel.lipsOutput();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"確認メッセージ\tレーザショット(LIPS)出力しますか?"}));
    const bool yes = std::string(answer) == "yes";
    ASSERT_EQ(launcher.started.size(), yes ? 2u : 1u);
    EXPECT_EQ(launcher.started[0].program, "C:\\PROG\\laserprep");
    if (yes) {
      EXPECT_EQ(state.lastCommand, "C:\\PROG\\laserfeed");
    }
  }
}

TEST(StartPrintJob, StartsTheProgramBesideTheSettingsInItsFolderWithoutItsExtension) {
  // The print program here is a script that writes down its folder and its
  // arguments; the viewer runs in another folder, as when started from
  // anywhere.
  testing::ScratchDir dir("print_job");
  testing::ScratchDir elsewhere("print_job_elsewhere");
  const std::string out = dir.stored() + "args.txt";
  // The script writes to a temporary name and then renames it, so the polling loop below never
  // reads a half-written line; pwd records the folder it ran in.
  dir.write("sheetpress", "#!/bin/sh\necho \"$(pwd) $@\" > args.part && mv args.part args.txt\n");
  std::filesystem::permissions(dir.stored() + "sheetpress", std::filesystem::perms::owner_all);
  ViewerState state = runOf("0001", "0002");
  state.programDir = dir.stored();
  state.rangeStart = "0004";
  state.rangeEnd = "0012";
  ProcessLauncher launcher;
  std::string error;
  const auto before = std::filesystem::current_path();
  // Running from another folder shows that the print program's folder comes from programDir, not
  // from the viewer's current folder.
  std::filesystem::current_path(elsewhere.stored());
  const bool started = startPrintJob(state, launcher, error);
  std::filesystem::current_path(before);
  ASSERT_TRUE(started) << error;
  // lastCommand keeps the ".exe" name even though the file actually run has no extension.
  EXPECT_EQ(state.lastCommand, dir.stored() + "sheetpress.exe 0004 0012 PR");
  // Polls up to 500 times at 10 ms, about 5 seconds, for the started script to finish writing.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) ::usleep(10000);
  std::ifstream in(out);
  std::string args;
  std::getline(in, args);
  // The expected folder is canonical, since it is compared with the path the script's pwd
  // reported.
  const std::string folder = std::filesystem::canonical(dir.stored()).string();
  EXPECT_EQ(args, folder + " 0004 0012 PR");
}

TEST(StartPrintJob, AMissingProgramIsAFailure) {
  testing::ScratchDir dir("print_job_missing");
  ViewerState state = runOf("0001", "0002");
  state.programDir = dir.stored();
  ProcessLauncher launcher;
  std::string error;
  EXPECT_FALSE(startPrintJob(state, launcher, error));
  // The failure text names the program that could not be found.
  EXPECT_NE(error.find("sheetpress"), std::string::npos);
}

}  // namespace
}  // namespace kumi::viewer
