// membergen: writes fictitious member data for the sample clients into a
// folder: SAMPLE.DAT for demo3, sample.dat for cdemo and the picture
// DISK35.WMF. The same number and seed always give the same files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/command_line.h"
#include "samples/membergen/members.h"
#include "samples/membergen/picture.h"

namespace {

// Both options take a value, the word that follows them on the command line.
constexpr kumi::platform::ProgramOption kOptions[] = {{"--members", true}, {"--seed", true}};
constexpr kumi::platform::ProgramUsage kUsage{
    "membergen",
    "使い方: membergen [--members 件数] [--seed 種] フォルダー\n"
    "  架空の会員データを書きます: SAMPLE.DAT (demo3 用)、sample.dat (cdemo 用)、\n"
    "  画像 DISK35.WMF。同じ件数と種からはいつも同じファイルができます。\n"
    "  --members 件数   会員の数 (既定 120、最大 100000)\n"
    "  --seed 種        乱数の種 (既定 1)\n",
    kOptions};

// Parses a whole decimal word into out, but only if it is in the range 0 to max. Empty text,
// trailing characters, a leading minus (which strtoul would otherwise wrap into a huge value) and
// overflow are all rejected. On a rejection, out keeps its earlier value.
bool number(const char* text, unsigned long max, unsigned long& out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || v > max) return false;
  out = v;
  return true;
}

// Truncates any existing file. Checking the stream after close also catches a failure that shows
// up only when the buffer is flushed.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "membergen: %s を書けません。\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // When answered holds a value, main returns it as its exit code.
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  unsigned long members = 120, seed = 1;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--members" || arg == "--seed") && i + 1 < argc) {
      // target refers to the variable the option sets, so the one number() call below fills either
      // members or seed.
      unsigned long& target = arg == "--members" ? members : seed;
      // Members are capped at 100000. A seed may use the full 32 bits, because it is cast to
      // uint32_t below.
      if (!number(argv[++i], arg == "--members" ? 100000ul : 0xFFFFFFFFul, target)) {
        return kumi::platform::usageError(kUsage, arg + " の値が正しくありません。");
      }
    } else if (folder.empty() && arg != "--members" && arg != "--seed") {
      folder = arg;
    } else {
      return kumi::platform::usageError(kUsage, "引数が正しくありません。");
    }
  }
  if (folder.empty()) return kumi::platform::usageError(kUsage, "フォルダーを指定してください。");
  std::error_code ec;
  // The error_code overload reports a failure through ec instead of throwing. A missing path and a
  // non-folder give the same message.
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "membergen: フォルダー %s がありません。\n", folder.c_str());
    return 1;
  }
  const auto list = kumi::samples::makeMembers(static_cast<uint32_t>(seed),
                                               static_cast<uint32_t>(members));
  const kumi::samples::Titles titles;
  const std::filesystem::path dir(folder);
  // The && chain stops at the first file that fails, so the later files are not written. writeFile
  // has already printed which file failed.
  const bool ok = writeFile(dir / "SAMPLE.DAT", kumi::samples::directoryFile(titles, list)) &&
                  writeFile(dir / "sample.dat", kumi::samples::memberListFile(titles, list)) &&
                  writeFile(dir / "DISK35.WMF", kumi::samples::diskettePicture());
  return ok ? 0 : 1;
}
