// A paragraph through the whole composer, as a client measures it: command
// N, so nothing is written and only cells, breaking and placement count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/tests/call_builder.h"
#include "platform/base/cp932.h"

namespace {

using kumi::engine::Engine;
using kumi::engine::testing::CallBuilder;

constexpr size_t kParagraphBytes = 800;  // 400 two-byte characters

// Running Japanese text with punctuation, brackets and digits, repeated.
std::string paragraph() {
  const std::string piece = kumi::platform::utf8ToCp932Lossy(
      "組版は、文字を行に並べる仕事である。「行頭禁則」と（行末禁則）を守り、１９８８年の規則に従う。");
  std::string s(kParagraphBytes, '\0');
  for (size_t i = 0; i < kParagraphBytes; ++i) s[i] = piece[i % piece.size()];
  return s;
}

// The call overwrites the first 8 bytes of its text with the result words.
void restoreText(CallBuilder& b, const std::string& text) { std::memcpy(b.text.data(), text.data(), 8); }

void define(Engine& engine, const std::string& utf8Table) {
  CallBuilder b;
  b.recordKind = "P ";
  b.withText(kumi::platform::utf8ToCp932Lossy(utf8Table));
  engine.call(b.args());
}

CallBuilder measuringCall(char align, char trim) {
  CallBuilder b;
  b.command = "N ";
  b.resultSelector = "D ";
  b.lineLength = 1200;  // 25 Q12 characters a line
  b.lineAlign = std::string(1, align);
  b.spaceTrim = std::string(1, trim);
  b.withText(paragraph());
  return b;
}

void BM_ComposeParagraph(benchmark::State& state) {
  Engine engine;
  CallBuilder b = measuringCall('B', 'N');
  const std::string text = paragraph();
  for (auto _ : state) {
    restoreText(b, text);
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_ComposeParagraph);

// The same with full kinsoku tables, digit runs kept and justified lines.
void BM_ComposeParagraphWithKinsoku(benchmark::State& state) {
  Engine engine;
  define(engine, "GT  、  。  ，  ．  ）  」  ー  ぁ  ぃ  ぅ  ぇ  ぉ  っ  ゃ  ゅ  ょ  FF");
  define(engine, "GM  （  「  FF");
  define(engine, "BR  、  。  FF");
  define(engine, "DS  「  FF");
  define(engine, "DE  」  FF");
  CallBuilder b = measuringCall('K', 'Y');
  b.keepTogether = "3";
  b.digitMode = "2";
  const std::string text = paragraph();
  for (auto _ : state) {
    restoreText(b, text);
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_ComposeParagraphWithKinsoku);

// The same paragraph set vertically: Q12 columns with two-digit numbers
// paired side by side and justified, which measures every column before
// placing it.
void BM_ComposeVerticalColumns(benchmark::State& state) {
  Engine engine;
  CallBuilder b = measuringCall('K', 'N');
  b.recordKind = "J0";
  b.digitMode = "3";
  b.originX = 3000;
  b.linePitch = 80;
  const std::string text = paragraph();
  for (auto _ : state) {
    restoreText(b, text);
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_ComposeVerticalColumns);

// The worst case of space removal: every character an ideographic space at a
// line edge, each removed in a round of its own, under full kinsoku tables.
void BM_ComposeAllSpacesTrimmed(benchmark::State& state) {
  Engine engine;
  std::string gt = "GT  ";
  for (int i = 0; i < 100; ++i) gt += "あ  ";  // a full table that never matches
  define(engine, gt + "FF");
  CallBuilder b = measuringCall('K', 'Y');
  std::string spaces;
  for (int64_t i = 0; i < state.range(0); ++i) spaces += "\x81\x40";
  b.withText(spaces);
  for (auto _ : state) {
    restoreText(b, spaces);
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
}
BENCHMARK(BM_ComposeAllSpacesTrimmed)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A name in seven cells against a plain text of seven characters: the
// pattern's rewrite should cost no more than the composition it precedes.
CallBuilder sevenCellCall(const char* kind, const std::string& utf8) {
  CallBuilder b;
  b.command = "N ";
  b.resultSelector = "D ";
  b.recordKind = kind;
  b.lineLength = 336;  // seven Q12 cells
  b.lineAlign = "K";
  b.withText(kumi::platform::utf8ToCp932Lossy(utf8));
  return b;
}

void composeSevenCells(benchmark::State& state, const char* kind, const char* utf8) {
  Engine engine;
  CallBuilder b = sevenCellCall(kind, utf8);
  const std::string text = kumi::platform::utf8ToCp932Lossy(utf8);
  for (auto _ : state) {
    restoreText(b, text);
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
}

void BM_ComposeNameB7(benchmark::State& state) { composeSevenCells(state, "B7", "甲乙　丙丁"); }
BENCHMARK(BM_ComposeNameB7);

void BM_ComposePlainSeven(benchmark::State& state) { composeSevenCells(state, "B2", "甲乙丙丁戊己庚"); }
BENCHMARK(BM_ComposePlainSeven);

}  // namespace

namespace {

// Emphasis: the paragraph's 400 characters cut into words of two to four
// characters, every second word between the KZ start and end characters
// 〔 and 〕, which take no room (PD 0) as clients set them. Command L with
// no run open: every record is built, none is written, for the plain
// paragraph and the emphasised one alike.
std::string emphasisedParagraph(bool marked) {
  const std::string text = paragraph();
  const std::string open = kumi::platform::utf8ToCp932Lossy("〔");
  const std::string close = kumi::platform::utf8ToCp932Lossy("〕");
  std::string out;
  size_t at = 0;
  for (size_t word = 0; at < text.size(); ++word) {
    const size_t len = std::min<size_t>(2 * (2 + word % 3), text.size() - at);  // 2 to 4 characters
    const bool emphasised = marked && word % 2 == 1;
    if (emphasised) out += open;
    out += text.substr(at, len);
    if (emphasised) out += close;
    at += len;
  }
  return out;
}

void composeEmphasis(benchmark::State& state, const char* kz) {
  Engine engine;
  define(engine, "PD  〔  0   〕  0   FF");
  if (kz != nullptr) define(engine, kz);
  CallBuilder b = measuringCall('K', 'N');
  b.command = "L ";
  const std::string text = emphasisedParagraph(kz != nullptr);
  b.withText(text);
  for (auto _ : state) {
    restoreText(b, text);
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
  state.SetItemsProcessed(state.iterations() * 400);
}

void BM_EmphasisPlainParagraph(benchmark::State& state) { composeEmphasis(state, nullptr); }
BENCHMARK(BM_EmphasisPlainParagraph);

void BM_EmphasisMarks(benchmark::State& state) { composeEmphasis(state, "KZ  〔  〕  70  H   ・  5   FF"); }
BENCHMARK(BM_EmphasisMarks);

void BM_EmphasisLines(benchmark::State& state) { composeEmphasis(state, "KZ  〔  〕  0   L   細  5   FF"); }
BENCHMARK(BM_EmphasisLines);

void BM_EmphasisTwoLines(benchmark::State& state) { composeEmphasis(state, "KZ  〔  〕  0   3   中  5   FF"); }
BENCHMARK(BM_EmphasisTwoLines);

}  // namespace
