// demo1: the single-page sample client. Run it in a directory holding
// WINPRM.cfg; "サンプル" writes one page into DataDir's sk.dat.
// With the argument --run it runs the sample without a window.
#include <QApplication>

#include <cstring>

#include "platform/base/command_line.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "samples/demo1/demo1_window.h"
#include "samples/demo1/sample_sequence.h"

namespace {

constexpr kumi::platform::ProgramOption kOptions[] = {{"--run"}};
constexpr kumi::platform::ProgramUsage kUsage{
    "demo1",
    "使い方: demo1 [--run]\n"
    "  1 ページのサンプルクライアントです。WINPRM.cfg のあるフォルダーで起動すると、\n"
    "  ウィンドウの「サンプル」で DataDir の sk.dat に 1 ページを書きます。\n"
    "  --run   ウィンドウを出さずにサンプルを実行します\n",
    kOptions};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  static kumi::client::CallSet callSet;
  if (argc == 2 && std::strcmp(argv[1], "--run") == 0) {
    kumi::samples::runSample(callSet);
    return 0;
  }
  if (!kumi::platform::requireWindowSystem(
          "demo1", "ウィンドウを出さずに実行するには demo1 --run としてください。")) {
    return 1;
  }
  kumi::platform::QtApplication app(argc, argv);
  kumi::platform::installQtMessageBoxPresenter();
  kumi::samples::Demo1Window window(callSet);
  window.show();
  return app.exec();
}
