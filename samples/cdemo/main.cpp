// cdemo: the member list sample client. Started in a folder holding
// WINPRM.cfg and sample.dat, it sets the list into DataDir's sk.dat at once
// and says so in a message box; it has no window of its own.
// With --run the message goes to standard error (or KUMI_MSGBOX_LOG) and no
// window system is needed.
#include <cstring>

#include "platform/base/command_line.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "samples/cdemo/member_list.h"

namespace {

constexpr kumi::platform::ProgramOption kOptions[] = {{"--run"}};
constexpr kumi::platform::ProgramUsage kUsage{
    "cdemo",
    "使い方: cdemo [--run]\n"
    "  名簿のサンプルクライアントです。WINPRM.cfg と sample.dat のあるフォルダーで起動すると、\n"
    "  sample.dat の会員を 1 ページ 12 名の罫線付きの名簿にして DataDir の sk.dat に書きます。\n"
    "  --run   メッセージボックスを出さずに実行します（メッセージは標準エラーへ）\n",
    kOptions};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  static kumi::client::CallSet callSet;
  if (argc == 2 && std::strcmp(argv[1], "--run") == 0) {
    return kumi::samples::cdemo::runMemberList(callSet);
  }
  if (!kumi::platform::requireWindowSystem(
          "cdemo", "ウィンドウを出さずに実行するには cdemo --run としてください。")) {
    return 1;
  }
  kumi::platform::QtApplication app(argc, argv);
  kumi::platform::installQtMessageBoxPresenter();
  return kumi::samples::cdemo::runMemberList(callSet);
}
