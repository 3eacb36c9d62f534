// lbpsend: the typesetting report of the current run, chohyo.dat.
//
// The viewer's "組版情報" starts it in ProgramDir, then opens ProgramDir +
// "chohyo.dat" in the desktop's text editor. It reads the settings there
// (WINPRM.cfg and WINFONT.cfg among them), the page file DataDir + "sk.dat",
// and writes the report, whole, into ProgramDir. The report is UTF-8: it is
// read by a person in a desktop editor, not by the system's programs.
#include <QGuiApplication>
#include <QRawFont>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/pagefile/page_file_reader.h"
#include "platform/base/command_line.h"
#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"
#include "platform/player/face_map.h"
#include "platform/player/font_files.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_message_box.h"
#include "renderer/settings/render_settings.h"
#include "tools/lbpsend/typesetting_report.h"

namespace {

using namespace kumi;

constexpr const char* kCaption = "組版情報";

const platform::ProgramUsage kUsage{
    "lbpsend",
    "使い方: lbpsend\n"
    "  現在のフォルダーの設定ファイルから前回の組版のページファイル (sk.dat) を読み、\n"
    "  ページごとの文字数、罫線数、画像数、書体とサイズ、見つからない画像、書体で\n"
    "  表示できない文字を、ProgramDir の chohyo.dat に書き出します。\n"};

// The fonts the faces are drawn with, as the players find them.
class InstalledFonts {
 public:
  std::string familyOf(std::string_view face) {
    return platform::player::mapFace(face, [this](std::string_view family) {
      return font(family) != nullptr;
    }).family;
  }
  std::optional<bool> shows(std::string_view family, char32_t c) {
    const QRawFont* f = font(family);
    if (f == nullptr) return std::nullopt;
    return f->supportsCharacter(static_cast<uint>(c));
  }

 private:
  const QRawFont* font(std::string_view family) {
    auto [it, added] = fonts_.try_emplace(std::string(family));
    if (added) {
      if (const auto file = platform::player::findFontFile(family)) {
        it->second = QRawFont(QString::fromStdString(file->path), 12);
      }
    }
    return it->second.isValid() ? &it->second : nullptr;
  }
  std::map<std::string, QRawFont> fonts_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (argc != 1) return platform::usageError(kUsage, "引数は要りません。");
  const bool onScreen = std::getenv("KUMI_MSGBOX_LOG") == nullptr && platform::windowSystemReachable();
  if (!onScreen && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::QtApplication app(argc, argv);
  const QString qpa = QGuiApplication::platformName();
  if (onScreen && qpa != QLatin1String("offscreen") && qpa != QLatin1String("minimal")) {
    platform::installQtMessageBoxPresenter();
  }

  settings::RenderSettings rs;
  if (!settings::loadRenderSettings(settings::PageMode::Standard, rs).ok) return 1;
  tools::ReportInput input;
  input.fontFaces = rs.fontFaces;
  input.dataDir = rs.dataDir;
  const std::string pageFile = platform::openablePath(rs.dataDir + "sk.dat");
  pagefile::PageFileContents contents;
  if (!pagefile::readPageFile(pageFile, contents)) {
    platform::fileMessage(platform::kPathNotFound, kCaption, pageFile);
    return 1;
  }
  input.records = std::move(contents.records);
  input.trailingBytes = contents.trailingBytes;

  InstalledFonts fonts;
  tools::ReportServices services;
  services.imageExists = [](const std::string& stored) {
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::openablePath(stored), ec);
  };
  services.familyOf = [&](std::string_view face) { return fonts.familyOf(face); };
  services.shows = [&](std::string_view family, char32_t c) { return fonts.shows(family, c); };
  const auto pages = tools::analysePages(input, services);
  const std::string report = tools::formatReport(pages, input, pageFile);

  const std::string out = platform::openablePath(rs.programDir + "chohyo.dat");
  platform::ReplacementFile file;
  if (!file.create(out) || !file.write(report) || !file.commit()) {
    platform::messageBox(file.error(), kCaption);
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
