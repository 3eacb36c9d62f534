// What follows a run: the question and the viewer.
#include "renderer/platemaker/follow_up.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "renderer/platemaker/tests/run_folder.h"

namespace kumi::renderer {
namespace {

using testing::RunFolder;
using Status = ConversionResult::Status;

// Only the status and the direct-print character are set, so these and the run mode are the only
// inputs that vary in followUpFor's table.
ConversionResult converted(char directPrint, Status status = Status::Converted) {
  ConversionResult r;
  r.status = status;
  r.settings.directPrint = directPrint;
  return r;
}

// The table pins the choice of follow-up. Mode 'G', or an unlisted letter such as 'x', with direct
// print '0' asks and then offers the viewer. Under 'G', any other direct value gives nothing, '7'
// included. Mode '1' starts the viewer whatever the direct value. Mode '2' and an empty mode '\0'
// give nothing. A printer error stops every follow-up.
TEST(FollowUpFor, DependsOnTheRunModeAndDirectPrinting) {
  struct Case { char mode; char direct; Status status; FollowUp expected; } cases[] = {
      {'G', '0', Status::Converted, FollowUp::AskThenViewer},
      {'x', '0', Status::Converted, FollowUp::AskThenViewer},
      {'G', '1', Status::Converted, FollowUp::Nothing},
      {'G', '7', Status::Converted, FollowUp::Nothing},  // neither asking nor printing
      {'1', '0', Status::Converted, FollowUp::StartViewer},
      {'1', '1', Status::Converted, FollowUp::StartViewer},
      {'2', '0', Status::Converted, FollowUp::Nothing},
      {'G', '0', Status::PrinterError, FollowUp::Nothing},
      {'1', '0', Status::PrinterError, FollowUp::Nothing},
      {'\0', '0', Status::Converted, FollowUp::Nothing},
  };
  for (const Case& c : cases) {
    // Streaming the mode and the direct character names the failing row, since the table has no
    // labels.
    EXPECT_EQ(followUpFor(c.mode, converted(c.direct, c.status)), c.expected)
        << c.mode << " " << c.direct;
  }
}

TEST(FollowUp, AsksWithThePageCount) {
  // A count of zero still forms the question; the count is written in decimal in front of the
  // fixed text.
  EXPECT_EQ(printQuestion(0), "0 ページ編集しました。印刷しますか？\n");
  EXPECT_EQ(printQuestion(12), "12 ページ編集しました。印刷しますか？\n");
}

// Polls up to 500 times at 10 ms, about five seconds, because the viewer is started without
// waiting. It returns whether the file exists at the end, so a viewer that never writes fails the
// test instead of hanging it.
bool appears(const std::filesystem::path& p) {
  // The viewer is not waited for; give it time to write its mark.
  for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::filesystem::exists(p);
}

TEST(FollowUp, YesStartsTheViewerWithG) {
  RunFolder f("ask_yes");
  // The fake viewer writes its arguments to a temporary file and then renames it. viewer.txt
  // therefore appears only once it is complete, and appears() never reads a half-written mark.
  f.writeProgram("leafview", "printf '%s' \"$*\" > viewer.tmp; mv viewer.tmp viewer.txt");
  ConversionResult r = converted('0');
  r.pageCount = 2;
  r.settings.programDir = f.storedProgramDir();
  ::setenv("KUMI_MSGBOX_ANSWER", "yes", 1);
  runFollowUp('G', r);
  // One logged line per message: a first field, a tab, then the question with its newline written
  // as a backslash and n.
  EXPECT_EQ(f.messages(), "編集ページ\t2 ページ編集しました。印刷しますか？\\n\n");
  ASSERT_TRUE(appears(f.programDir() / "viewer.txt"));
  EXPECT_EQ(f.read(f.programDir() / "viewer.txt"), "G");
}

// Both programs read their settings from their current folder: they run in
// ProgramDir even when platemaker was started from another folder.
TEST(FollowUp, StartedProgramsRunInProgramDirWhateverTheCurrentFolder) {
  RunFolder f("program_dir");
  // Each fake program records its working folder and then its arguments, and renames the file only
  // when done.
  const std::string mark = "pwd > where.tmp; printf '%s' \"$*\" >> where.tmp; mv where.tmp ";
  f.writeProgram("sheetpress", mark + "printed.txt");
  f.writeProgram("leafview", mark + "viewer.txt");
  // Moves the test process into the data folder, so a program that inherited this folder would
  // record the wrong path. The folder is not restored afterwards.
  std::filesystem::current_path(f.dataDir());
  const std::string programDir = std::filesystem::canonical(f.programDir()).string();
  EXPECT_TRUE(runPrintProgram(f.storedProgramDir(), "0001", "0003"));
  // The print program gets the first and last page names followed by PR as its arguments.
  EXPECT_EQ(f.read(f.programDir() / "printed.txt"), programDir + "\n0001 0003 PR");
  EXPECT_TRUE(startViewer(f.storedProgramDir()));
  ASSERT_TRUE(appears(f.programDir() / "viewer.txt"));
  EXPECT_EQ(f.read(f.programDir() / "viewer.txt"), programDir + "\nG");
  // No messages means neither start was reported as failing.
  EXPECT_EQ(f.messages(), "");
}

TEST(FollowUp, AViewerThatCannotStartIsReported) {
  RunFolder f("no_viewer");
  ConversionResult r = converted('0');
  r.settings.programDir = f.storedProgramDir();
  // No leafview was written here, so starting it fails. The report must hold the full program path
  // followed by a tab.
  runFollowUp('1', r);
  EXPECT_NE(f.messages().find(f.storedProgramDir() + "leafview.exe\t"), std::string::npos)
      << f.messages();
}

}  // namespace
}  // namespace kumi::renderer
