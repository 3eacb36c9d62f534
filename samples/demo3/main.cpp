// demo3: the member directory sample client. Run it in a directory holding
// WINPRM.cfg and SAMPLE.DAT; "開始" writes twelve members a page into
// DataDir's sk.dat. With the argument --run it does the same without a
// window and without its waits.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "platform/base/command_line.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "samples/demo3/demo3_window.h"
#include "samples/demo3/directory_run.h"

namespace {

constexpr kumi::platform::ProgramOption kOptions[] = {{"--run"}};
constexpr kumi::platform::ProgramUsage kUsage{
    "demo3",
    "使い方: demo3 [--run]\n"
    "  会員名簿のサンプルクライアントです。WINPRM.cfg と SAMPLE.DAT のあるフォルダーで\n"
    "  起動すると、ウィンドウの「開始」で 1 ページ 12 名の名簿を DataDir の sk.dat に\n"
    "  書きます。\n"
    "  --run   ウィンドウを出さずに「開始」と同じことをします\n",
    kOptions};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--run") != 0)) {
    return kumi::platform::usageError(kUsage, "引数が正しくありません。");
  }
  static kumi::client::CallSet callSet;
  if (argc == 2) {
    kumi::samples::DirectoryRun run(callSet);
    if (!run.run()) return 1;
    std::printf("%s: %d ページ\n", kumi::samples::kEditDone, run.pagesWritten());
    return 0;
  }
  if (!kumi::platform::requireWindowSystem(
          "demo3", "ウィンドウを出さずに実行するには demo3 --run としてください。")) {
    return 1;
  }
  kumi::platform::QtApplication app(argc, argv);
  kumi::platform::installQtMessageBoxPresenter();
  kumi::samples::Demo3Window window(callSet);
  window.show();
  return app.exec();
}
