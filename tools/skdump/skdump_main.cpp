// skdump FILE: prints a page file (sk.dat) one record a line.
#include <cstdio>

#include "platform/base/command_line.h"
#include "tools/skdump/skdump_format.h"

namespace {

constexpr kumi::platform::ProgramUsage kUsage{
    "skdump",
    "使い方: skdump PAGEFILE\n"
    "  ページファイル (sk.dat) を 1 レコード 1 行で表示します。文字の大きさは Q 数で、\n"
    "  表にない大きさコードは ? を付けたバイトで示します。ファイルがレコードの\n"
    "  途中で終わるときは最後の行でそう伝え、終了状態 3 で終わります。\n"};

}  // namespace

int main(int argc, char** argv) {
  // When answerCommandLine has answered the command line itself, its status ends the program
  // before the argument count is checked.
  if (const auto answered = kumi::platform::answerCommandLine(argc, argv, kUsage)) return *answered;
  if (argc != 2) return kumi::platform::usageError(kUsage, "ページファイルをひとつ指定してください。");
  kumi::pagefile::PageFileContents contents;
  // An unreadable file prints nothing on standard output and ends with status 1.
  if (!kumi::pagefile::readPageFile(argv[1], contents)) {
    std::fprintf(stderr, "skdump: %s を読めません。\n", argv[1]);
    return 1;
  }
  const std::string text = kumi::tools::formatPageFile(contents);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // The partial-record line is printed first, and then status 3 marks the file as truncated.
  return contents.trailingBytes == 0 ? 0 : 3;
}
