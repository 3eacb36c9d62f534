#include "platform/base/cp932.h"

#include <gtest/gtest.h>

namespace kumi::platform {
namespace {

TEST(Cp932, RoundTripsJapaneseText) {
  const std::string sjis = "\x91\x67\x94\xc5 ABC \xb6";  // 組版 ABC ｶ
  EXPECT_EQ(cp932ToUtf8(sjis), "組版 ABC ｶ");
  EXPECT_EQ(utf8ToCp932("組版 ABC ｶ"), sjis);
}

TEST(Cp932, WindowsExtensionsAreKnown) {
  EXPECT_EQ(cp932ToUtf8("\x87\x40"), "①");   // NEC row 13
  EXPECT_EQ(cp932ToUtf8("\x81\x60"), "～");   // wave dash as Windows maps it
}

TEST(Cp932, BrokenInputFailsExactlyAndIsReplacedLossily) {
  const std::string broken = "A\x82";  // lead byte at the end
  EXPECT_FALSE(cp932ToUtf8(broken).has_value());
  EXPECT_EQ(cp932ToUtf8Lossy(broken), "A\xEF\xBF\xBD");
  EXPECT_FALSE(utf8ToCp932("\xF0\x9F\x98\x80").has_value());  // emoji
  EXPECT_EQ(utf8ToCp932Lossy("a\xF0\x9F\x98\x80" "b"), "a?b");
}

TEST(Cp932, BrokenUtf8LosesOnlyTheBrokenCharacter) {
  // The text after a bad byte or a cut-short sequence is kept as it is.
  struct Case { const char* utf8; const char* cp932; };
  const Case cases[] = {
      {"\xE3\x81" "A/", "?A/"},              // three-byte sequence cut after two
      {"\xC3" "ab", "?ab"},                   // two-byte lead without its trail
      {"\xFF" "abc", "?abc"},                 // a byte no character starts with
      {"\xF8\x88\x80\x80\x80" "x", "?????x"},  // five-byte form: each byte stray
      {"\x80" "\xE7\xB5\x84", "?\x91\x67"},   // stray trail byte, then 組
      {"\xF0\x9F\x98", "?"},                 // cut short at the end
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp932Lossy(c.utf8), c.cp932) << c.utf8;
}

TEST(Cp932, Utf16ForTextRecords) {
  EXPECT_EQ(cp932ToUtf16Lossy("\x82\xa0" "A"), u"あA");
}

TEST(Cp932, CharacterTableSpellsWhatTheConverterDoes) {
  struct Case { std::string character; std::optional<char16_t> unit; };
  const Case cases[] = {
      {"A", u'A'},
      {std::string(1, '\0'), u'\0'},
      {"\xb6", u'ｶ'},
      {"\x91\x67", u'組'},
      {"\x87\x40", u'①'},
      {"\x81\x60", u'～'},
      {"\x82", std::nullopt},      // a lead byte alone
      {"\x85\x40", std::nullopt},  // a row CP932 leaves empty
      {"\x81\x20", std::nullopt},  // a lead byte before a byte that cannot follow it
      {"", std::nullopt},
      {"\x82\xa0\x82", std::nullopt},  // more than one character
  };
  for (const Case& c : cases) EXPECT_EQ(cp932CharToUtf16(c.character), c.unit) << c.character;
  // Every character the table knows is the converter's unit for it.
  for (unsigned lead : {0x81u, 0x88u, 0x9Fu, 0xE0u, 0xFAu, 0xFCu}) {
    for (unsigned trail = 0; trail < 256; ++trail) {
      const std::string c{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string u = cp932ToUtf16Lossy(c);
      const auto expected = u.size() == 1 && u[0] != u'\uFFFD' ? std::optional<char16_t>(u[0])
                                                                : std::nullopt;
      EXPECT_EQ(cp932CharToUtf16(c), expected) << lead << " " << trail;
    }
  }
}

}  // namespace
}  // namespace kumi::platform
