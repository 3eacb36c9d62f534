// sheetdump FILE: a metafile to PNG, SVG and PDF beside it.
//
// The viewer's copy window starts it with the file it shows as its one
// argument; it says what it wrote (or why it could not) in a message box
// where a person may be looking at a screen, and on standard output.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/base/command_line.h"
#include "platform/base/message_box.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "tools/sheetdump/sheet_dump.h"

namespace {

const kumi::platform::ProgramUsage kUsage{"sheetdump", kumi::tools::kSheetdumpUsage};

}  // namespace

int main(int argc, char** argv) {
  using namespace kumi;
  if (const auto answered = platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (argc != 2) {
    return platform::usageError(kUsage, argc < 2 ? "メタファイルを指定してください。"
                                                 : "メタファイルはひとつだけ指定してください。");
  }
  // Converting needs no display; a box to say so is shown where there is one.
  const bool onScreen = std::getenv("KUMI_MSGBOX_LOG") == nullptr && platform::windowSystemReachable();
  if (!onScreen && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::QtApplication app(argc, argv);
  const QString qpa = QGuiApplication::platformName();
  // Boxes go to a person's screen or to the tests' log, never twice to a terminal.
  bool boxes = std::getenv("KUMI_MSGBOX_LOG") != nullptr;
  if (onScreen && qpa != QLatin1String("offscreen") && qpa != QLatin1String("minimal")) {
    platform::installQtMessageBoxPresenter();
    boxes = true;
  }
  std::vector<std::string> written;
  std::string error;
  if (!tools::dumpMetafile(argv[1], written, error)) {
    std::fprintf(stderr, "sheetdump: %s\n", error.c_str());
    if (boxes) {
      platform::messageBox(error, tools::kSheetdumpCaption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
    }
    return 1;
  }
  for (const std::string& w : written) std::printf("%s\n", w.c_str());
  std::fflush(stdout);
  if (boxes) {
    platform::messageBox(tools::dumpReport(written), tools::kSheetdumpCaption, platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
  }
  return 0;
}
