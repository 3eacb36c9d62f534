/*
 * Tests PrintRangeForm, which proposes a range, checks it and hands a print command to a
 * ProgramLauncher. A RecordingLauncher keeps each command instead of running it, and a MessageLog
 * catches any message. The tests check the proposed fields, the command text with its four-digit
 * page names, and the range written back to ViewerState.
 */
#include "viewer/logic/print_range.h"

#include <gtest/gtest.h>

#include "viewer/logic/tests/test_support.h"

namespace kumi::viewer {
namespace {

using testing::MessageLog;
using testing::RecordingLauncher;

// On page 4 of a preview range 0001–0012, inside a run of pages 0001–0020.
ViewerState onPage4Of1To12() {
  ViewerState s;
  s.programDir = "C:\\PROG\\";
  s.firstPage = "0001";
  s.lastPage = "0020";
  s.rangeStart = "0001";
  s.rangeEnd = "0012";
  s.currentPage = 4;
  s.rangeEndNumber = 12;
  return s;
}

TEST(PrintRangeForm, ProposesThePageOnScreenToTheEnd) {
  ViewerState state = onPage4Of1To12();
  RecordingLauncher launcher;
  PrintRangeForm form(state, launcher);
  const PrintRangeFields f = form.load(false);
  EXPECT_FALSE(f.allPages);
  // The start is the page on screen, unpadded; the end comes from rangeEndNumber.
  EXPECT_EQ(f.from, "4");
  EXPECT_EQ(f.to, "12");
  EXPECT_TRUE(form.load(true).allPages);
  form.start(f);
  ASSERT_EQ(launcher.started.size(), 1u);
  // The typed pages are padded to four digits in the command, and after it the form writes them
  // back as the preview range.
  EXPECT_EQ(launcher.started[0].text(), "C:\\PROG\\sheetpress.exe 0004 0012 PR");
  EXPECT_EQ(state.rangeStart, "0004");
  EXPECT_EQ(state.rangeEnd, "0012");
  EXPECT_EQ(state.directPrintChoice, 1);
}

TEST(PrintRangeForm, AllPagesPrintsTheRunAndBecomesThePreviewsRange) {
  ViewerState state = onPage4Of1To12();
  RecordingLauncher launcher;
  PrintRangeForm form(state, launcher);
  // With allPages set, the typed 4 and 12 are ignored and the whole run is printed; the returned
  // fields show the run's ends.
  const PrintRangeFields shown = form.start({true, "4", "12"});
  EXPECT_EQ(shown.from, "0001");
  EXPECT_EQ(shown.to, "0020");
  EXPECT_EQ(launcher.started.at(0).text(), "C:\\PROG\\sheetpress.exe 0001 0020 PR");
  EXPECT_EQ(state.rangeEnd, "0020");
  // chooseAll fills the run's first page into the fields but leaves allPages as it was given.
  const PrintRangeFields chosen = form.chooseAll({false, "", ""});
  EXPECT_EQ(chosen.from, "0001");
  EXPECT_FALSE(chosen.allPages);
}

TEST(PrintRangeForm, ABackwardsRangeIsSaidSoAndStartsNothing) {
  MessageLog log;
  ViewerState state = onPage4Of1To12();
  RecordingLauncher launcher;
  PrintRangeForm form(state, launcher);
  const PrintRangeFields shown = form.start({false, "4", "2"});
  EXPECT_EQ(shown.from, "4");  // the boxes keep what was typed, to be mended
  EXPECT_EQ(shown.to, "2");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"印刷範囲\t開始ページが終了ページより後です。"});
  EXPECT_TRUE(launcher.started.empty());
  form.start({false, "2", "4"});
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].text(), "C:\\PROG\\sheetpress.exe 0002 0004 PR");
}

TEST(PrintRangeForm, APrintProgramThatCannotStartIsReportedWithItsCommand) {
  MessageLog log;
  ViewerState state = onPage4Of1To12();
  RecordingLauncher launcher;
  // A non-empty failWith makes every start fail with that text; the message is the command, a tab,
  // then the error.
  launcher.failWith = "no such program";
  PrintRangeForm form(state, launcher);
  form.start({false, "2", "3"});
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"C:\\PROG\\sheetpress.exe 0002 0003 PR\tno such program"});
}

}  // namespace
}  // namespace kumi::viewer
