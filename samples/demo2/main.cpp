// demo2: the style table sample client. Run it in a folder holding
// WINPRM.cfg; "開始" writes one page of sample lines into DataDir's sk.dat,
// its tables defined through libkumibind. With --run it sets the page
// without a window.
#include <QApplication>

#include <cstring>

#include "platform/base/command_line.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "samples/demo2/demo2_window.h"
#include "samples/demo2/style_sample.h"

namespace {

constexpr kumi::platform::ProgramOption kOptions[] = {{"--run"}};
constexpr kumi::platform::ProgramUsage kUsage{
    "demo2",
    "使い方: demo2 [--run]\n"
    "  スタイルテーブルのサンプルクライアントです。WINPRM.cfg のあるフォルダーで起動すると、\n"
    "  ウィンドウの「開始」で PD・RB・KZ・HT テーブルの見本を DataDir の sk.dat に 1 ページ書きます。\n"
    "  --run   ウィンドウを出さずにサンプルを実行します\n",
    kOptions};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  static kumi::client::CallSet callSet;
  if (argc == 2 && std::strcmp(argv[1], "--run") == 0) {
    kumi::samples::demo2::runStyleSample(callSet);
    return 0;
  }
  if (!kumi::platform::requireWindowSystem(
          "demo2", "ウィンドウを出さずに実行するには demo2 --run としてください。")) {
    return 1;
  }
  kumi::platform::QtApplication app(argc, argv);
  kumi::platform::installQtMessageBoxPresenter();
  kumi::samples::demo2::Demo2Window window(callSet);
  window.show();
  return app.exec();
}
