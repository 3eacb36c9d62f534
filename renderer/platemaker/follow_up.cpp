/*
 * Decides and carries out what follows a conversion run. followUpFor chooses from the run's
 * status, its mode and DirectPrint, and runFollowUp acts on that choice, asking yes or no before
 * it starts the viewer. The viewer and the print program are both started through startProgram. It
 * joins ProgramDir and the program name, runs the program with ProgramDir as its current
 * directory, and shows any failure in a message box. Only the print program is waited for.
 */
#include "renderer/platemaker/follow_up.h"

#include <cstdio>

#include "platform/base/cp932.h"
#include "platform/base/message_box.h"
#include "platform/process/process.h"
#include "renderer/platemaker/run_mode.h"
#include "renderer/settings/settings_names.h"

namespace kumi::renderer {
namespace {

constexpr int kPrintWaitStepMs = 3600;

std::optional<platform::ChildProcess> startProgram(std::string_view programDir,
                                                   std::string_view exeName,
                                                   const std::vector<std::string>& args) {
  // Plain concatenation, so programDir must already end with a separator.
  const std::string stored = std::string(programDir) + std::string(exeName);
  std::string error;
  // In ProgramDir, where the started program finds its settings, whatever
  // folder platemaker was started from.
  auto child = platform::ChildProcess::start(settings::openablePath(stored), args,
                                             settings::openablePath(programDir), &error);
  // The system's error text is shown, captioned with the stored path.
  if (!child) platform::messageBox(error, platform::cp932ToUtf8Lossy(stored));
  return child;
}

}  // namespace

FollowUp followUpFor(char runMode, const ConversionResult& result) {
  // Any status other than Converted stops here, Damaged included, so a damaged run never asks.
  if (result.status != ConversionResult::Status::Converted) return FollowUp::Nothing;
  if (runMode == '\0' || runMode == kBatchMode) return FollowUp::Nothing;
  if (runMode == kViewerMode) return FollowUp::StartViewer;
  // Only DirectPrint '0' asks. With '1' the run has already printed, and any other value also
  // leads to nothing.
  return result.settings.directPrint == '0' ? FollowUp::AskThenViewer : FollowUp::Nothing;
}

std::string printQuestion(int pageCount) {
  char text[96];
  // snprintf cuts the text to fit the 96 bytes and always ends it.
  std::snprintf(text, sizeof text, "%d ページ編集しました。印刷しますか？\n", pageCount);
  return text;
}

void runFollowUp(char runMode, const ConversionResult& result) {
  switch (followUpFor(runMode, result)) {
    case FollowUp::Nothing:
      return;
    case FollowUp::AskThenViewer:
      if (platform::messageBox(printQuestion(result.pageCount), "編集ページ",
                               platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes) {
        return;
      }
      // A Yes answer goes on to start the viewer.
      [[fallthrough]];
    case FollowUp::StartViewer:
      startViewer(result.settings.programDir);
      return;
  }
}

bool startViewer(std::string_view programDir) {
  return startProgram(programDir, "leafview.exe", {"G"}).has_value();
}

bool runPrintProgram(std::string_view programDir, std::string_view firstPage,
                     std::string_view lastPage) {
  auto child = startProgram(programDir, "sheetpress.exe",
                            {std::string(firstPage), std::string(lastPage), "PR"});
  if (!child) return false;
  // Blocks until the print program has ended.
  child->waitUntilEnded(kPrintWaitStepMs);
  return true;
}

}  // namespace kumi::renderer
