// emfdump [--offsets] [--bounds] FILE.emf: prints an Enhanced Metafile one
// record a line. Exit status 0 for a well-formed file, 3 when the records
// stop early (the last line says why), 1 when the file cannot be read.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/command_line.h"
#include "tools/emfdump/emfdump_format.h"

namespace {

constexpr kumi::platform::ProgramOption kOptions[] = {{"--offsets"}, {"--bounds"}};
constexpr kumi::platform::ProgramUsage kUsage{
    "emfdump",
    "使い方: emfdump [--offsets] [--bounds] FILE.emf\n"
    "  拡張メタファイルを 1 レコード 1 行で表示します。\n"
    "  --offsets  各行の前にレコードのファイル内の位置を付けます\n"
    "  --bounds   レコードが持つデバイス画素の範囲も表示します\n",
    kOptions};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  kumi::tools::EmfDumpOptions options;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--offsets") == 0) {
      options.offsets = true;
    } else if (std::strcmp(argv[i], "--bounds") == 0) {
      options.bounds = true;
    } else if (path == nullptr && argv[i][0] != '-') {
      path = argv[i];
    } else {
      path = nullptr;
      break;
    }
  }
  if (path == nullptr) return kumi::platform::usageError(kUsage, "メタファイルをひとつ指定してください。");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "emfdump: %s を読めません。\n", path);
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  bool ok = false;
  const std::string text = kumi::tools::formatEmf(bytes, options, &ok);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return ok ? 0 : 3;
}
