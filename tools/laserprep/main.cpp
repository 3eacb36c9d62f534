// laserprep and laserfeed: the preparation and the output of the laser-shot
// printer language (LIPS) that the viewer's hidden "ＬＩＰＳ専用" starts.
//
// No printer here speaks that language, and nothing of it is installed, so
// both programs say so plainly (a message box where a person may be looking
// at a screen, standard error always) and end with status 1, the way a
// missing program fails, instead of pretending to print.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/base/command_line.h"
#include "platform/base/message_box.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"

#ifndef KUMI_LASER_PROGRAM
#error "KUMI_LASER_PROGRAM names the program (laserprep or laserfeed)"
#endif

namespace {

constexpr const char* kText =
    "レーザショット (LIPS) のプリンタ言語は、この環境にはありません。\n"
    "ページの印刷は「直接印刷」か、プレビューの「印刷」から行ってください。";

const kumi::platform::ProgramUsage kUsage{
    KUMI_LASER_PROGRAM,
    "使い方: " KUMI_LASER_PROGRAM "\n"
    "  レーザショット (LIPS) 出力のためのプログラムです。この環境には LIPS の\n"
    "  プリンタ言語がないため、そのことを知らせて終わります (終了状態 1)。\n"};

}  // namespace

int main(int argc, char** argv) {
  using namespace kumi;
  if (const auto answered = platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  std::fprintf(stderr, "%s: %s\n", KUMI_LASER_PROGRAM, kText);
  if (std::getenv("KUMI_MSGBOX_LOG") != nullptr) {
    platform::messageBox(kText, KUMI_LASER_PROGRAM);
  } else if (platform::windowSystemReachable()) {
    platform::QtApplication app(argc, argv);
    const QString qpa = QGuiApplication::platformName();
    if (qpa != QLatin1String("offscreen") && qpa != QLatin1String("minimal")) {
      platform::installQtMessageBoxPresenter();
      platform::messageBox(kText, KUMI_LASER_PROGRAM, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    }
  }
  return 1;
}
