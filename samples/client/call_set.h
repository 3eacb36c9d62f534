#pragma once
// The client library the sample programs share: one process-wide set of the
// 31 engine fields and the single procedure that passes the whole set to the
// engine.
//
// String fields are held at their fixed widths (blank-padded, cut when too
// long) in code page 932. After each call every string field holds what the
// engine left in it (it may turn blank scale codes into "0" and writes the
// first 8 bytes of the text), and the integer result is kept.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kumi::client {

// The longest text the engine takes: its buffer holds 2000 bytes with the
// terminating NUL.
inline constexpr size_t kMaxTextBytes = 1999;

// A blank-padded field of fixed width.
class FixedField {
 public:
  explicit FixedField(size_t width, std::string_view value = "") : value_(width, ' ') { set(value); }
  // Blank-pads a short value and cuts a long one to the width.
  void set(std::string_view value);
  const std::string& value() const { return value_; }
  char* data() { return value_.data(); }

 private:
  std::string value_;
};

// The four 16-bit words the engine writes into the first 8 bytes of the text
// buffer on every call: natural length, line count, cursor Y, cursor X.
struct ResultWords {
  int16_t naturalLength = 0, lineCount = 0, cursorY = 0, cursorX = 0;
};

struct CallSet {
  // The values a client's window starts with.
  FixedField command{2}, resultSelector{2}, sizeDownFlag{1}, recordKind{2};
  FixedField pageNumber{4, "0"}, charSize{3}, fontCode{2}, digitMode{1, "0"};
  FixedField keepTogether{1, "0"}, placeSize{3}, widthScale{1, "0"}, heightScale{1, "0"};
  int32_t originX = 0, originY = 0, blockExtent = 0;
  FixedField blockAlign{1, "0"}, rubyOpen{2};
  int32_t linePitch = 0, lineLength = 0, lineCounter = 0;
  FixedField rubyClose{2}, breakChar{2}, lineAlign{1, "B"}, spaceTrim{1, "N"};
  FixedField ruleType{1}, ruleStyle{4};
  int32_t coord1 = 0, coord2 = 0, coord3 = 0, coord4 = 0;
  std::string text = "  ";  // code page 932, without its NUL
  int32_t result = 0;       // what the last call returned
  ResultWords words;        // the result words of the last call

  CallSet();
  // Back to the values above, as when a client's window loads.
  void reset();
  // The text from UTF-8 (the engine reads code page 932).
  void setText(std::string_view utf8);
  // The text as code page 932 bytes, cut at the first NUL; both setters cut
  // a text too long for the engine after its last whole character.
  void setTextBytes(std::string_view cp932);
};

// Passes the whole set to the engine, leaves the string fields as the engine
// left them, keeps the result and the result words, and returns the result.
int32_t prput(CallSet& set);

// The bytes of `cp932` up to its first NUL, cut after the last whole character
// that fits in `limit` bytes.
std::string cutCp932(std::string_view cp932, size_t limit);

}  // namespace kumi::client
