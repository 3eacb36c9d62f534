// kumisetup PROGRAMDIR DATADIR [CLIENT]: writes a fresh set of the five
// settings files into PROGRAMDIR, as the workbench would save them, so that
// the programs run there against DATADIR. Used by the main job and by anyone
// setting kumi up by hand; values keep the Windows shape (directories end
// with their separator). Folders are stored absolute: every program reads
// them from wherever it was started.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/base/command_line.h"
#include "platform/base/cp932.h"
#include "renderer/settings/settings_writer.h"

namespace {

constexpr kumi::platform::ProgramUsage kUsage{
    "kumisetup",
    "使い方: kumisetup PROGRAMDIR DATADIR [CLIENT]\n"
    "  PROGRAMDIR に 5 つの設定ファイル (WINPRM.cfg、WINCTL.cfg、WINFONT.cfg、\n"
    "  WINCOLOR.cfg、WINKEI.cfg) を新しく書き、プログラムが DATADIR を使うようにします。\n"
    "  相対パスは現在のフォルダーから絶対パスにして記録します。\n"
    "  CLIENT は kumidesk が起動するクライアント (既定は PROGRAMDIR の demo1) です。\n"};

// The folder made absolute against the current folder and normalised
// ("a/./b/../c" is "a/c"), ending with its separator as the settings want.
std::string absoluteFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  if (ec) p = dir;
  std::string s = p.lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// A client given as a path is made absolute too; a bare name stays a name.
std::string absoluteProgram(const std::string& program) {
  if (program.find('/') == std::string::npos) return program;
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(program, ec);
  return ec ? program : p.lexically_normal().string();
}

// The settings files hold code page 932: a path it cannot spell would be
// written with '?' in its place and name a folder that does not exist.
bool toCp932(const char* what, const char* utf8, std::string& out) {
  const auto cp932 = kumi::platform::utf8ToCp932(utf8);
  if (!cp932) {
    std::fprintf(stderr, "kumisetup: the %s %s has characters code page 932 cannot hold\n", what,
                 utf8);
    return false;
  }
  out = *cp932;
  return true;
}

bool report(const char* file, const kumi::settings::WriteResult& r) {
  if (!r.ok) std::fprintf(stderr, "kumisetup: %s: %s\n", file, r.error.c_str());
  return r.ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (argc < 3 || argc > 4) {
    return kumi::platform::usageError(kUsage, "フォルダーを 2 つ指定してください。");
  }
  std::string programDir, dataDir, client;
  if (!toCp932("program directory", absoluteFolder(argv[1]).c_str(), programDir) ||
      !toCp932("data directory", absoluteFolder(argv[2]).c_str(), dataDir) ||
      (argc == 4 && !toCp932("client program", absoluteProgram(argv[3]).c_str(), client))) {
    return 2;
  }
  kumi::settings::ProgramPaths paths;
  paths.dataDir = dataDir;
  paths.programDir = programDir;
  paths.clientProgram = argc == 4 ? client : programDir + "demo1";
  paths.viewerProgram = "xdg-open";
  const auto sjis = [](const char* utf8) { return kumi::platform::utf8ToCp932Lossy(utf8); };
  // Nine faces for the font codes F1 to F9, Mincho and Gothic in turn, as
  // directories use them: F1 Mincho for the text, F2 Gothic for the headings.
  const std::array<std::string, 9> faces = {
      sjis("ＭＳ 明朝"), sjis("ＭＳ ゴシック"), sjis("ＭＳ 明朝"), sjis("ＭＳ ゴシック"),
      sjis("ＭＳ 明朝"), sjis("ＭＳ ゴシック"), sjis("ＭＳ 明朝"), sjis("ＭＳ ゴシック"),
      sjis("ＭＳ 明朝")};
  // User colours 10 to 16 as blue, green, red hex pairs.
  const std::array<std::string, 7> colours = {"0080FF", "00C000", "C08000", "800080",
                                              "808000", "404040", "C0C0C0"};
  // Rule widths 1 to 8 in 0.254 mm, then the screen's twips per pixel.
  const std::array<std::string, 9> widths = {"1", "2", "3", "4", "6", "8", "10", "12", "15"};
  const std::string dir = programDir;
  bool ok = report("WINPRM.cfg", kumi::settings::writeWinprm(dir, paths));
  ok = report("WINCTL.cfg", kumi::settings::writeWinctl(dir, "0")) && ok;
  ok = report("WINFONT.cfg", kumi::settings::writeWinfont(dir, faces)) && ok;
  ok = report("WINCOLOR.cfg", kumi::settings::writeWincolor(dir, colours)) && ok;
  ok = report("WINKEI.cfg", kumi::settings::writeWinkei(dir, widths)) && ok;
  return ok ? 0 : 1;
}
