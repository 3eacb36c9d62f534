/*
 * Runs the print-output panel's commands against the shared ViewerState. start normalises the
 * chosen range to page names and rejects a backwards one. It then either launches the print
 * program or fills in the numeric current and last page that the preview opens with. The report
 * buttons start helper programs through the same launcher, and each launch first records its
 * command text in lastCommand.
 */
#include "viewer/logic/output_panel.h"

#include "platform/base/message_box.h"
#include "renderer/settings/page_name_messages.h"
#include "viewer/logic/page_names.h"

namespace kumi::viewer {
namespace {

constexpr std::string_view kStartFailureCaption = "エラー";
// The frame where the range is chosen, in the panel and in the dialog.
constexpr std::string_view kRangeCaption = "印刷範囲";

}  // namespace

bool startPrintJob(ViewerState& state, ProgramLauncher& launcher, std::string& error) {
  // The print program gets rangeStart, rangeEnd and "PR" as its arguments, with programDir as the
  // last field.
  Command command{state.programDir + "sheetpress.exe", {state.rangeStart, state.rangeEnd, "PR"},
                  state.programDir};
  // The command is recorded before the start, so lastCommand holds it even when starting fails.
  state.lastCommand = command.text();
  return launcher.start(command, error);
}

bool acceptRange(const ViewerState& state) {
  // The ends are compared with leadingNumber: "0012" to "0003" is backwards, while equal ends are
  // accepted.
  if (!isBackwardsRange(state.rangeStart, state.rangeEnd)) return true;
  platform::messageBox(settings::kBackwardsRangeText, kRangeCaption);
  return false;
}

OutputPanel::StartResult OutputPanel::start(const StartChoice& choice) {
  StartResult result;
  // Shows the message, then returns a copy of result with failed set; flags set earlier, such as
  // emptyRangeBoxes or selectPageRange, stay set.
  auto fail = [&](std::string_view why) {
    platform::messageBox(why, kStartFailureCaption);
    result.openPreview = false;
    result.failed = true;
    return result;
  };

  // The stop request is cleared at every start, so statusText reflects only this run.
  state_.stopRequested = 0;
  state_.directPrintChoice = choice.directPrint ? 1 : 0;
  if (choice.allPages) {
    state_.rangeStart = state_.firstPage;
    state_.rangeEnd = state_.lastPage;
    // The all-pages case needs both of the run's page names as strict integers: "0001" gives
    // currentPage 1.
    const StrictReading first = strictNumber(state_.firstPage);
    if (!first.value) return fail(first.failure);
    state_.currentPage = *first.value;
    const StrictReading last = strictNumber(state_.lastPage);
    if (!last.value) return fail(last.failure);
    state_.rangeEndNumber = *last.value;
    result.emptyRangeBoxes = true;
  } else {
    // The typed range is not compared with the run's pages.
    state_.rangeStart = fourCharField(choice.from);
    // A typed "12" becomes "12  ", and "123456" becomes "1234".
    state_.rangeEnd = fourCharField(choice.to);
    result.selectPageRange = true;
  }
  // Both ends become four-digit names: "12  " reads as 12 and gives "0012", while "abc" reads as 0
  // and gives "0000".
  state_.rangeStart = formatPageName(leadingNumber(state_.rangeStart));
  state_.rangeEnd = formatPageName(leadingNumber(state_.rangeEnd));
  if (!acceptRange(state_)) {
    result.failed = true;
    return result;
  }

  // Direct printing ends here, without openPreview and without updating the numeric pages.
  if (state_.directPrintChoice == 1) {
    std::string error;
    if (!startPrintJob(state_, launcher_, error)) return fail(error);
    return result;
  }
  // The normalised names are read strictly: "02.5" (from 2.5) rounds half to even and gives 2.
  const StrictReading start = strictNumber(state_.rangeStart);
  if (!start.value) return fail(start.failure);
  state_.currentPage = *start.value;
  const StrictReading end = strictNumber(state_.rangeEnd);
  if (!end.value) return fail(end.failure);
  state_.rangeEndNumber = *end.value;
  result.openPreview = true;
  return result;
}

std::string OutputPanel::statusText() const {
  // stopRequested is set only by requestStop and cleared by start.
  return state_.stopRequested != 0 ? "印刷中止" : "印刷終了";
}

bool OutputPanel::launch(Command command, int waitMs) {
  state_.lastCommand = command.text();
  std::string error;
  // A positive wait blocks up to waitMs; the default of 0 starts the program without waiting.
  const bool started = waitMs > 0 ? launcher_.startAndWait(command, waitMs, error)
                                  : launcher_.start(command, error);
  if (started) return true;
  platform::messageBox(error, state_.lastCommand);
  return false;
}

void OutputPanel::typesettingInfo() {
  // When the report program cannot be launched, the report file is not opened.
  if (!launch({state_.programDir + "lbpsend.exe", {}, state_.programDir}, kReportWaitMs)) return;
  // The report opens in the desktop's text viewer, shown as the classic one.
  launch({"\\Program Files\\Accessories\\WORDPAD.EXE", {state_.programDir + "chohyo.dat"},
          state_.programDir, true});
}

void OutputPanel::lipsOutput() {
  // A failed preparation step stops here; the output program runs only after a Yes.
  if (!launch({state_.programDir + "laserprep", {}, state_.programDir})) return;
  const auto answer = platform::messageBox("レーザショット(LIPS)出力しますか?", "確認メッセージ",
                                           platform::MsgButtons::YesNo, platform::MsgIcon::Question);
  if (answer == platform::MsgAnswer::Yes) launch({state_.programDir + "laserfeed", {}, state_.programDir});
}

}  // namespace kumi::viewer
