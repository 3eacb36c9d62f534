// sheetpress FIRST LAST PR: prints the page metafiles of a range (press.h).
#include <QApplication>
#include <cstdlib>

#include "platform/base/command_line.h"
#include "platform/printer/printer.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "sheetpress/press.h"

namespace {

// Page names may begin with '-': only --help and --version are options here.
constexpr kumi::platform::ProgramUsage kUsage{
    "sheetpress",
    "使い方: sheetpress FIRST LAST PR\n"
    "  ページメタファイル DataDir の FIRST.emf から LAST.emf までを既定のプリンターで\n"
    "  印刷します。仮想プリンター KUMI PDF では DataDir の FIRST-LAST.pdf に書きます。\n"
    "  WINPRM.cfg は現在のフォルダーから読みます。\n",
    {},
    false};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  // Without a display the program still prints; its messages then go to
  // standard error (or to the message log), since nobody could answer a
  // dialog.
  if (!kumi::platform::windowSystemReachable()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  kumi::platform::QtApplication app(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
      QGuiApplication::platformName() != QLatin1String("minimal")) {
    kumi::platform::installQtMessageBoxPresenter();
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  return kumi::sheetpress::runSheetpress(args, kumi::platform::defaultPrinterEntry());
}
