/*
 * Handles four-character page names and two ways of reading numbers from text. Character-based
 * slicing walks UTF-8 lead bytes. leadingNumber is lenient and never fails, while strictNumber
 * accepts only a whole numeric text and says why it refused one. formatPageName and padPageName
 * build names from a number or from typed text. isBackwardsRange and pageMetafilePath build on
 * these.
 */
#include "viewer/logic/page_names.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kumi::viewer {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character, so they are skipped when counting
// characters.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the character `index` (or the text's size past its end).
size_t offsetOfChar(std::string_view text, size_t index) {
  // For "あa", index 1 gives byte offset 3, because "あ" takes three bytes.
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

size_t charCount(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += isContinuation(c) ? 0 : 1;
  return n;
}

std::string firstChars(std::string_view text, size_t count) {
  return std::string(text.substr(0, offsetOfChar(text, count)));
}

std::string lastChars(std::string_view text, size_t count) {
  const size_t total = charCount(text);
  // When count covers the whole text, the whole text is returned.
  if (total <= count) return std::string(text);
  return std::string(text.substr(offsetOfChar(text, total - count)));
}

std::string fourCharField(std::string_view text) {
  std::string field = firstChars(text, 4);
  // Padding counts characters, so "ab" becomes "ab  ", and a four-character multibyte text gets no
  // blanks.
  for (size_t n = charCount(field); n < 4; ++n) field += ' ';
  return field;
}

double roundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which is to-nearest-even
  // unless someone changed it; say so rather than rely on it silently.
  const int mode = std::fegetround();
  // The previous mode is put back afterwards, so callers see no change.
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return r;
}

double leadingNumber(std::string_view text) {
  // Blanks are skipped wherever they stand inside the number, as the
  // classic reading does ("1 2" is 12).
  std::string digits;
  bool sawSign = false, sawPoint = false, sawDigit = false;
  for (char c : text) {
    if (isBlank(c)) continue;
    // A sign is taken only before any digit or point: "-1.5x" gives -1.5, "1.2.3" gives 1.2, and "
    // 1 2" gives 12.
    if ((c == '+' || c == '-') && !sawSign && !sawPoint && !sawDigit) {
      sawSign = true;
      digits += c;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
      digits += c;
    } else if (isDigit(c)) {
      sawDigit = true;
      digits += c;
    } else {
      break;
    }
  }
  // "+." or "abc" has no digit and gives 0 without calling strtod.
  if (!sawDigit) return 0;
  const double v = std::strtod(digits.c_str(), nullptr);
  // "-0" would give negative zero, and that is returned as plain 0.
  return v == 0 ? 0.0 : v;  // no negative zero
}

StrictReading strictNumber(std::string_view text) {
  // Only blanks and tabs at either end are trimmed; a blank inside the number fails the grammar.
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  const std::string_view body = text.substr(b, e - b);
  // sign? digits [. digits] ([eE] sign? digits)?  with at least one digit
  size_t i = 0;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
  size_t mantissaDigits = 0;
  while (i < body.size() && isDigit(body[i])) ++i, ++mantissaDigits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && isDigit(body[i])) ++i, ++mantissaDigits;
  }
  // "+", "." or "" has no mantissa digit and gives kTypeMismatch, while ".5" is accepted.
  if (mantissaDigits == 0) return {std::nullopt, kTypeMismatch};
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < body.size() && isDigit(body[i])) ++i, ++exponentDigits;
    // An exponent marker needs digits, so "1e" or "1e+" is a mismatch.
    if (exponentDigits == 0) return {std::nullopt, kTypeMismatch};
  }
  // Anything left over, as in "12a" or "1 2", is a mismatch.
  if (i != body.size()) return {std::nullopt, kTypeMismatch};

  // Halves round to even, so "2.5" gives 2 and "3.5" gives 4. "1e400" parses to infinity and fails
  // the range test with kOverflow.
  const double v = roundHalfEven(std::strtod(std::string(body).c_str(), nullptr));
  if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) {
    return {std::nullopt, kOverflow};
  }
  return {static_cast<int32_t>(v), {}};
}

std::string decimalText(double v) {
  // Zero and NaN both give "0"; infinities get a fixed text.
  if (v == 0 || std::isnan(v)) return "0";
  if (std::isinf(v)) return v > 0 ? "1E+309" : "-1E+309";
  char buf[40];
  // Fifteen significant digits, with trailing zeros dropped: 12345 gives "12345", and 1e20 gives
  // "1E+20".
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return buf;
}

std::string formatPageName(double n) {
  // The sign position becomes "0": a blank for n >= 0, "-" otherwise.
  std::string s = "0" + decimalText(std::fabs(n));
  switch (s.size()) {  // all ASCII: bytes and characters agree
    case 2: return "00" + s;
    case 3: return "0" + s;
    case 4: return s;
    default: return s.substr(s.size() - 4);
  }
}

std::string padPageName(std::string_view text) {
  // Characters are counted: an empty text falls to the default and stays empty, and "12345" gives
  // "2345".
  switch (charCount(text)) {
    case 1: return "000" + std::string(text);
    case 2: return "00" + std::string(text);
    case 3: return "0" + std::string(text);
    default: return lastChars(text, 4);
  }
}

bool isBackwardsRange(std::string_view rangeStart, std::string_view rangeEnd) {
  // Equal ends are not backwards.
  return leadingNumber(rangeStart) > leadingNumber(rangeEnd);
}

std::string pageMetafilePath(std::string_view dataDir, std::string_view pageName) {
  return std::string(dataDir) + std::string(pageName) + ".emf";
}

}  // namespace kumi::viewer
