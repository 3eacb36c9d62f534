// Ruby against plain text: a 400-character paragraph with a two-character
// reading on every tenth character (40 readings, each a composition of its
// own) against the same paragraph without readings. The goal: the ruby
// paragraph composes at no less than a quarter of the plain one's rate.
//
// Both calls place and write (command L); no run is open, so nothing
// reaches a file and the writing cost, the same for the base characters of
// both, is left out, which makes the ratio stricter.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/tests/call_builder.h"
#include "platform/base/cp932.h"

namespace {

using kumi::engine::Engine;
using kumi::engine::testing::CallBuilder;

constexpr size_t kCharacters = 400;
constexpr size_t kReadingEvery = 10;

// Running Japanese text with punctuation and brackets, repeated to 400
// characters; with `readings`, 「（ふり）」 after every tenth one.
std::string paragraph(bool readings) {
  const std::string piece = kumi::platform::utf8ToCp932Lossy(
      "組版は、文字を行に並べる仕事である。漢字には読みを添え、行頭と行末の規則を守る。");
  const std::string reading = kumi::platform::utf8ToCp932Lossy("（ふり）");
  std::string s;
  for (size_t i = 0; i < kCharacters; ++i) {
    s += piece.substr((2 * i) % piece.size(), 2);
    if (readings && i % kReadingEvery == kReadingEvery - 1) s += reading;
  }
  return s;
}

void define(Engine& engine, const std::string& utf8Table) {
  CallBuilder b;
  b.recordKind = "P ";
  b.withText(kumi::platform::utf8ToCp932Lossy(utf8Table));
  engine.call(b.args());
}

CallBuilder paragraphCall(const std::string& text) {
  CallBuilder b;
  b.command = "L ";
  b.resultSelector = "D ";
  b.originY = 1000;
  b.linePitch = 80;
  b.lineLength = 1200;  // 25 Q12 characters a line
  b.lineAlign = "K";
  b.withText(text);
  return b;
}

void compose(benchmark::State& state, bool readings) {
  Engine engine;
  if (readings) {
    define(engine, "RB      【  】  （  ）              FF");
    define(engine, "PD  【  0   】  0   （  0   ）  0   FF");
  }
  const std::string text = paragraph(readings);
  CallBuilder b = paragraphCall(text);
  for (auto _ : state) {
    std::memcpy(b.text.data(), text.data(), 8);  // the call overwrote them with its results
    benchmark::DoNotOptimize(engine.call(b.args()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCharacters));
}

void BM_ComposePlainParagraph(benchmark::State& state) { compose(state, false); }
BENCHMARK(BM_ComposePlainParagraph);

void BM_ComposeRubyParagraph(benchmark::State& state) { compose(state, true); }
BENCHMARK(BM_ComposeRubyParagraph);

}  // namespace
