// leafview: the print-output panel and the page preview of a run.
//
// Started as "leafview G" by platemaker and kumidesk with the program
// directory as current directory; any other argument ends it at once with
// status 2, after saying what is wrong.
// WINPRM.cfg and WINFONT.cfg are read from this program's own folder,
// winpage.cfg from ProgramDir.
#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/command_line.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/qt/qt_application.h"
#include "platform/printer/printer.h"
#include "platform/qt/qt_message_box.h"
#include "viewer/logic/viewer_config.h"
#include "viewer/ui/copy_window.h"
#include "viewer/ui/output_panel_window.h"
#include "viewer/ui/printer_info_window.h"

namespace {

constexpr kumi::platform::ProgramUsage kUsage{
    "leafview",
    "使い方: leafview G\n"
    "  印刷出力パネルを開き、前回の変換のページをプレビューまたは印刷します。\n"
    "  引数は大文字の G ひとつです。WINPRM.cfg と WINFONT.cfg は leafview と同じ\n"
    "  フォルダーから読みます。\n"};

// A wrong start says so on standard error and, where a person may be
// looking at a screen rather than a terminal, in a message box. Without a
// display no window system is touched.
int refuseArguments(int argc, char** argv) {
  std::string given;
  for (int i = 1; i < argc; ++i) given += (i > 1 ? " " : "") + std::string(argv[i]);
  const std::string text = given.empty()
                               ? std::string("引数がありません。leafview は引数 G で起動します。")
                               : "引数「" + given + "」は使えません。leafview は引数 G で起動します。";
  kumi::platform::usageError(kUsage, text);
  if (std::getenv("KUMI_MSGBOX_LOG") != nullptr) {
    kumi::platform::messageBox(text, "leafview");
  } else if (kumi::platform::windowSystemReachable()) {
    kumi::platform::QtApplication app(argc, argv);
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
      kumi::platform::installQtMessageBoxPresenter();
      kumi::platform::messageBox(text, "leafview");
    }
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kumi;
  if (const auto answered = platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (!viewer::isViewerArgument(std::vector<std::string>(argv + 1, argv + argc))) {
    return refuseArguments(argc, argv);
  }

  if (!platform::requireWindowSystem("leafview", "")) return 1;
  platform::QtApplication app(argc, argv);
  platform::installQtMessageBoxPresenter();

  viewer::ViewerState state;
  viewer::ProcessLauncher launcher;
  const auto pages = viewer::makeMetafilePageSource();
  viewer::OutputPanelWindow panel(state, *pages, launcher);
  panel.openPrinterInfo = [](QWidget* parent) {
    viewer::showPrinterInfo(parent, platform::defaultPrinterEntry(),
                            [](std::string_view name) { return platform::printerCaps(name); });
  };
  // One copy window, made when first asked for and loaded again at every pick.
  std::unique_ptr<viewer::CopyWindow> copyWindow;
  panel.openCopyWindow = [&](QWidget*) {
    if (!copyWindow) copyWindow = std::make_unique<viewer::CopyWindow>(state, *pages, launcher);
    copyWindow->open();
  };
  panel.centreOnScreen();
  if (auto failure = viewer::readViewerConfig(platform::programDirectory(), state)) {
    platform::messageBox(failure->description, failure->caption);
    return 1;
  }
  panel.show();
  app.exec();
  return panel.exitStatus();
}
