#pragma once
// A stand-in for the engine's entry that keeps what each call was given, for
// the tests of the record entry points. It reads the text buffer as the
// binding's (kRecordedTextBytes long) and answers as the engine would: blank
// or NUL scale codes come back as '0', the first 8 text bytes are
// overwritten, and the result is the one the test scripted.
#include <cstdint>
#include <string>
#include <vector>

namespace kumi::bind::testing {

inline constexpr size_t kRecordedTextBytes = 4000;

struct RecordedCall {
  // The character fields at their widths, in argument order.
  std::vector<std::string> fields;
  // originX, originY, blockExtent, linePitch, lineLength, lineCounter, coord1..4.
  std::vector<int32_t> numbers;
  std::string text;  // the whole buffer, kRecordedTextBytes bytes
  const void* textAddress = nullptr;
  const void* kindAddress = nullptr;
};

std::vector<RecordedCall>& recordedCalls();
void scriptResult(int32_t result);
int32_t scriptedResult();

// The names of the character fields in argument order, for messages.
const std::vector<std::string>& characterFieldNames();

}  // namespace kumi::bind::testing
