/*
 * Stands in for the engine's sssub5: each call is appended to one process-wide list, then answered
 * as the engine would. Each character field is copied at its fixed width, along with the ten
 * numbers, the whole text buffer and the text and kind addresses, so tests can check that calls
 * share storage. Tests clear the list between cases and call scriptResult before a call to choose
 * its return value.
 */
#include "sssub5_recorder.h"

#include <cstring>

#include "kumi/sssub5.h"

namespace kumi::bind::testing {
namespace {
// Returned by every call until scriptResult changes it; 0 is what the limit tests expect from a
// forwarded record.
int32_t scripted = 0;
}

int32_t scriptedResult() { return scripted; }

std::vector<RecordedCall>& recordedCalls() {
  static std::vector<RecordedCall> calls;
  return calls;
}

void scriptResult(int32_t result) { scripted = result; }

const std::vector<std::string>& characterFieldNames() {
  // The order must match the field() calls in sssub5, since tests pair names[i] with fields[i].
  static const std::vector<std::string> names = {
      "command",   "resultSelector", "sizeDownFlag", "recordKind", "pageNumber", "charSize",
      "fontCode",  "digitMode",      "keepTogether", "placeSize",  "widthScale", "heightScale",
      "blockAlign", "rubyOpen",      "rubyClose",    "breakChar",  "lineAlign",  "spaceTrim",
      "ruleType",  "ruleStyle"};
  return names;
}

}  // namespace kumi::bind::testing

extern "C" KUMI_EXPORT int32_t KUMI_CALL sssub5(
    char* command, char* resultSelector, char* sizeDownFlag, char* recordKind,
    char* pageNumber, char* charSize, char* fontCode, char* digitMode,
    char* keepTogether, char* placeSize, char* widthScale, char* heightScale,
    int32_t originX, int32_t originY, int32_t blockExtent, char* blockAlign,
    char* rubyOpen, int32_t linePitch, int32_t lineLength, int32_t lineCounter,
    char* rubyClose, char* breakChar, char* lineAlign, char* spaceTrim,
    char* ruleType, char* ruleStyle, int32_t coord1, int32_t coord2,
    int32_t coord3, int32_t coord4, char* text) {
  using kumi::bind::testing::RecordedCall;
  RecordedCall call;
  const auto field = [&call](const char* p, size_t width) { call.fields.emplace_back(p, width); };
  field(command, 2), field(resultSelector, 2), field(sizeDownFlag, 1), field(recordKind, 2);
  field(pageNumber, 4), field(charSize, 3), field(fontCode, 2), field(digitMode, 1);
  field(keepTogether, 1), field(placeSize, 3), field(widthScale, 1), field(heightScale, 1);
  field(blockAlign, 1), field(rubyOpen, 2), field(rubyClose, 2), field(breakChar, 2);
  field(lineAlign, 1), field(spaceTrim, 1), field(ruleType, 1), field(ruleStyle, 4);
  call.numbers = {originX, originY, blockExtent, linePitch, lineLength, lineCounter,
                  coord1,  coord2,  coord3,      coord4};
  // Takes exactly kRecordedTextBytes whatever the NUL, so the caller's buffer must be at least
  // that long.
  call.text.assign(text, kumi::bind::testing::kRecordedTextBytes);
  call.textAddress = text;
  call.kindAddress = recordKind;
  kumi::bind::testing::recordedCalls().push_back(std::move(call));
  // The write-back comes after recording, so the record shows what the binding sent, not the
  // engine's answer.
  for (char* scale : {widthScale, heightScale}) {
    if (*scale == ' ' || *scale == '\0') *scale = '0';
  }
  // These eight bytes take the place of the four 16-bit result words.
  std::memset(text, 0x5A, 8);
  return kumi::bind::testing::scriptedResult();
}
