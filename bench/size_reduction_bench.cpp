// Size reduction against one plain call of the same caption. The worst case
// tries every width step at four size steps (Q12 down to Q8, 100 % down to
// 70 % at each) and fits only at the last: 21 compositions where the plain
// call makes one. The goal: at most 25 times the plain call.
//
// No run is open, so nothing reaches a file: the writing cost, the same for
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

// Twenty Q12 characters: 960 units at 100 %, 440 at Q8 and 70 %, 500 at Q9
// and 70 %, so in 450 only the last try fits.
const std::string& caption() {
  static const std::string text = kumi::platform::utf8ToCp932Lossy("株式会社組版印刷所東京本社営業部第二課長");
  return text;
}

CallBuilder captionCall(const char* command, bool reduce) {
  CallBuilder b;
  b.command = command;
  b.resultSelector = "D ";
  b.lineLength = 450;
  b.lineAlign = "K";
  b.coord2 = 1;  // one line
  b.coord3 = 4;  // four size steps
  if (reduce) b.sizeDownFlag = "S";
  b.withText(caption());
  return b;
}

void composeCaption(benchmark::State& state, const char* command, bool reduce) {
  Engine engine;
  CallBuilder b = captionCall(command, reduce);
  const std::string& text = caption();
  int32_t lines = 0;
  for (auto _ : state) {
    std::memcpy(b.text.data(), text.data(), 8);  // the call writes its result words there
    lines = engine.call(b.args());
    benchmark::DoNotOptimize(lines);
  }
  // The worst case really is the worst case: Q8 at 70 % and one line.
  if (reduce && (engine.record().placeSizeCode != 0xB9 || engine.record().widthScale != '3' || lines != 1)) {
    state.SkipWithError("the caption did not need every step");
  }
}

void BM_CaptionPlain(benchmark::State& state) { composeCaption(state, "L ", false); }
BENCHMARK(BM_CaptionPlain);

void BM_CaptionReducedWorstCase(benchmark::State& state) { composeCaption(state, "L ", true); }
BENCHMARK(BM_CaptionReducedWorstCase);

// The same measured (command N): no records built in either.
void BM_CaptionPlainMeasured(benchmark::State& state) { composeCaption(state, "N ", false); }
BENCHMARK(BM_CaptionPlainMeasured);

void BM_CaptionReducedWorstCaseMeasured(benchmark::State& state) { composeCaption(state, "N ", true); }
BENCHMARK(BM_CaptionReducedWorstCaseMeasured);

}  // namespace
