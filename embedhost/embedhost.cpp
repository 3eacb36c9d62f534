// embedhost: the picture container kumidesk starts with "G".
//
// Page metafiles are embedded as pictures, arranged, saved as one picture
// set (.kumiset) and reopened; a set named on the command line opens at
// start. WINPRM.cfg (DataDir and ProgramDir, for the verbs) is read from the
// current folder, else from embedhost's own folder.
#include <QString>
#include <string>

#include "embedhost/ui/host_window.h"
#include "platform/base/command_line.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"

namespace {

constexpr kumi::platform::ProgramUsage kUsage{
    "embedhost",
    "使い方: embedhost [G] [セットのファイル]\n"
    "  ページメタファイルを図として貼り付け、並べ、まとめて一つのファイル (.kumiset) に\n"
    "  保存するウィンドウを開きます。図ごとに表示、印刷 (sheetpress)、変換 (PNG) ができます。\n"
    "  kumidesk は引数 G で起動します。セットのファイルを指定すると、それを開きます。\n"};

}  // namespace

int main(int argc, char** argv) {
  using namespace kumi;
  if (const auto answered = platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  std::string setFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "G" && i == 1) continue;
    if (!setFile.empty()) return platform::usageError(kUsage, "引数「" + arg + "」は使えません。");
    setFile = arg;
  }
  if (!platform::requireWindowSystem("embedhost", "")) return 1;
  platform::QtApplication app(argc, argv);
  platform::installQtMessageBoxPresenter();

  workbench::ProcessStarter starter;
  embedhost::HostWindow window(starter, embedhost::readHostSettings());
  window.show();
  if (!setFile.empty()) window.openSet(QString::fromStdString(setFile));
  return app.exec();
}
