// kumidesk: the workbench, the program a user starts to work with kumi.
//
// Shows the splash window for at least a second, then the main window.
// The settings files are read from the current folder; a workbench started
// from elsewhere (a desktop menu, a terminal in another folder) whose own
// folder holds WINPRM.cfg works in its own folder, where kumisetup put them.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/base/command_line.h"
#include "platform/base/paths.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "renderer/settings/settings_names.h"
#include "workbench/editors/editor_openers.h"
#include "workbench/ui/main_window.h"
#include "workbench/ui/print_setup.h"
#include "workbench/ui/splash_window.h"

namespace {

constexpr kumi::platform::ProgramUsage kUsage{
    "kumidesk",
    "使い方: kumidesk\n"
    "  kumi のワークベンチを開きます。組版、出力変換、印刷、設定はここから行います。\n"
    "  設定ファイル (WINPRM.cfg など) は現在のフォルダーから読みます。現在のフォルダーに\n"
    "  なく kumidesk のフォルダーにあるときは、kumidesk のフォルダーで動きます。\n"
    "  引数はとりません。\n"};

void moveToTheSettings() {
  using namespace kumi;
  const bool here = platform::fileExists(platform::fileInDirectory("", settings::kWinprm));
  const std::string own = platform::programDirectory();
  if (!here && platform::fileExists(platform::fileInNativeDirectory(own, settings::kWinprm))) {
    platform::setCurrentDirectory(own);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kumi;
  if (const auto answered = platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (argc > 1) return platform::usageError(kUsage, std::string("引数「") + argv[1] + "」は使えません。");
  if (!platform::requireWindowSystem("kumidesk", "")) return 1;
  platform::QtApplication app(argc, argv);
  platform::installQtMessageBoxPresenter();
  moveToTheSettings();

  workbench::WorkbenchSettings settings;
  workbench::ConfigPaths paths;
  workbench::ProcessStarter starter;
  workbench::WindowOpeners openers;
  openers.printSetup = workbench::runPrintSetupDialog;
  workbench::installEditorOpeners(openers, settings, paths);

  workbench::SplashWindow splash;
  splash.placeOnScreen();
  splash.show();
  splash.repaint();
  QElapsedTimer shown;
  shown.start();
  QCoreApplication::processEvents();

  workbench::MainWindow main(settings, paths, starter, std::move(openers));
  const int remaining = static_cast<int>(std::max<qint64>(0, 1000 - shown.elapsed()));
  QTimer::singleShot(remaining, &main, [&] {
    main.load();
    main.show();
    splash.close();
  });
  return app.exec();
}
