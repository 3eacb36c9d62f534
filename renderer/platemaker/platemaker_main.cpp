// platemaker: turns the engine's page file into one metafile per page.
//
// The argument's first character is the run mode (run_mode.h). Batch mode
// '2' runs without a window and without a display; every other mode shows
// the status window while it converts, then asks or starts the viewer.
#include <QApplication>

#include "platform/base/command_line.h"
#include "platform/base/memory.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "renderer/platemaker/conversion.h"
#include "renderer/platemaker/follow_up.h"
#include "renderer/platemaker/page_drawing.h"
#include "renderer/platemaker/run_mode.h"
#include "renderer/platemaker/status_window.h"

namespace {

using namespace kumi::renderer;

// An argument starting with '-' is an option, never a run mode: no caller
// passes one, and a user who types one does not mean to convert.
constexpr kumi::platform::ProgramUsage kUsage{
    "platemaker",
    "使い方: platemaker [RUNMODE]\n"
    "  現在のフォルダーの設定ファイルを読み、DataDir の sk.dat をページごとの\n"
    "  メタファイル (DataDir の NNNN.emf) に変換し、ProgramDir に winpage.cfg を書きます。\n"
    "  RUNMODE の最初の文字が動作を決めます:\n"
    "    (なし)  何もせずに終了します\n"
    "    2       一括変換: ウィンドウも質問も出しません\n"
    "    1       変換のあとビューア leafview を起動します\n"
    "    その他  変換のあと印刷するか尋ねます (kumidesk は G を渡します)\n"
    "  - で始まる引数は動作の指定ではなくオプションです。\n"};

int runBatch() {
  PageDrawing drawing;
  NoStatus status;
  return convert(kBatchMode, drawing, status).exitStatus();
}

int runWindowed(int argc, char** argv, char runMode) {
  if (!kumi::platform::requireWindowSystem(
          "platemaker", "ウィンドウを出さずに変換するには platemaker 2 としてください。")) {
    return 1;
  }
  kumi::platform::QtApplication app(argc, argv);
  // The program ends with the conversion's status, not when the window goes.
  app.setQuitOnLastWindowClosed(false);
  kumi::platform::installQtMessageBoxPresenter();
  PageDrawing drawing;
  StatusWindow* window = nullptr;
  StatusWindow status([&] {
    const ConversionResult result = convert(runMode, drawing, *window);
    if (result.status != ConversionResult::Status::MissingFile) runFollowUp(runMode, result);
    QCoreApplication::exit(result.exitStatus());
    window->close();
  });
  window = &status;
  status.setWindowTitle(QString::fromUtf8("出力変換"));
  status.placeOnScreen();
  status.show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  kumi::platform::keepFreedMemoryForReuse();
  const char runMode = runModeOf(argumentText(argc, argv));
  if (runMode == '\0') return 0;
  if (runMode == kBatchMode) return runBatch();
  return runWindowed(argc, argv, runMode);
}
