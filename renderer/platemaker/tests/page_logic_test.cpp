// The plain rules of a run: arguments, page geometry, page names and the
// MarginShift.
#include <gtest/gtest.h>

#include "renderer/platemaker/page_geometry.h"
#include "renderer/platemaker/page_name.h"
#include "renderer/platemaker/reference_printer.h"
#include "renderer/platemaker/run_mode.h"

namespace kumi::renderer {
namespace {

using namespace std::string_view_literals;
using pagefile::RecordBytes;

TEST(RunMode, IsTheFirstCharacterOfTheArgumentText) {
  // Arguments after the program name are joined by single spaces. Empty arguments are dropped and
  // leading spaces trimmed, so "  12","x" gives "12 x" and mode '1'. Text of only spaces becomes
  // empty, and its mode is '\0'.
  struct Case { std::vector<const char*> args; const char* text; char mode; } cases[] = {
      {{"platemaker"}, "", '\0'},
      {{"platemaker", "G"}, "G", 'G'},
      {{"platemaker", "2"}, "2", '2'},
      {{"platemaker", "", "1"}, "1", '1'},
      {{"platemaker", "  12", "x"}, "12 x", '1'},
      {{"platemaker", " "}, "", '\0'},
  };
  for (const Case& c : cases) {
    const std::string text = argumentText(static_cast<int>(c.args.size()), c.args.data());
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(runModeOf(text), c.mode) << c.text;
  }
}

TEST(MulDiv, RoundsToTheNearestAndRefusesWhatCannotBe) {
  // mulDiv(a, b, c) is a × b / c rounded to the nearest integer. For example 4960 × 2540 / 600 =
  // 20997.33 gives 20997, and 7014 × 2540 / 600 = 29692.6 gives 29693.
  EXPECT_EQ(mulDiv(4960, 2540, 600), 20997);  // 20997.33
  EXPECT_EQ(mulDiv(7014, 2540, 600), 29693);  // 29692.6
  EXPECT_EQ(mulDiv(3, 1, 2), 2);              // halves away from zero
  EXPECT_EQ(mulDiv(-3, 1, 2), -2);
  EXPECT_EQ(mulDiv(3, -1, 2), -2);
  // A zero divisor gives -1. So does a result that 32 bits cannot hold, as with 2147483647 × 2540.
  EXPECT_EQ(mulDiv(1, 1, 0), -1);
  EXPECT_EQ(mulDiv(2147483647, 2540, 1), -1);
}

// The virtual printer's capabilities serve as the A4 sheet for the geometry tests.
platform::PrinterCaps a4() { return platform::virtualPrinterCaps(); }

TEST(PageGeometry, AnA4SheetIsAStandardPage) {
  const PageGeometry g = *geometryOf(a4());
  EXPECT_EQ(g.pw, 20997);
  EXPECT_EQ(g.ph, 29693);
  EXPECT_EQ(g.ox, 423);
  EXPECT_EQ(g.oy, 423);
  EXPECT_EQ(g.mode, settings::PageMode::Standard);
  EXPECT_EQ(g.pageScale, 100);
  EXPECT_EQ(g.sizeDivisor, 1);
  EXPECT_EQ(g.fontCorrection, 1.0);
  EXPECT_EQ(g.mapMode(), platform::MapMode::HiMetric);
  // The frame is the sheet moved by the offset: 20997 − 423 = 20574 and 29693 − 423 = 29270.
  // logicalSheet turns y over, top 423 and bottom −29270, because y grows upward in HiMetric.
  EXPECT_EQ(g.frame(), (platform::Rect{-423, -423, 20574, 29270}));
  EXPECT_EQ(g.logicalSheet(), (platform::Rect{-423, 423, 20574, -29270}));
  // Record units are sixteenths of the logical unit's scale. toLogical(v) is v × pageScale / 16,
  // so 16 × 100 / 16 = 100, and −17 gives −106.25, truncated to −106.
  EXPECT_EQ(g.shiftX(), 67);  // 423 × 16 / 100
  EXPECT_EQ(g.toLogical(16), 100);
  EXPECT_EQ(g.toLogical(-17), -106);  // truncated toward zero
  EXPECT_EQ(g.reference.horzRes, 4760);
  EXPECT_EQ(g.reference.vertSize, 288);
}

TEST(PageGeometry, ASheetWiderThan32767HundredthsIsALargePage) {
  platform::PrinterCaps wide = a4();
  // At 600 pixels per inch, 7740 × 2540 / 600 = 32766 hundredths, which fits in 32767. 7741 gives
  // 32770.33, rounded to 32770, which does not fit.
  wide.physicalWidth = 7740;  // 327.66 mm stays standard, 327.7 mm does not
  EXPECT_EQ(geometryOf(wide)->mode, settings::PageMode::Standard);
  wide.physicalWidth = 7741;
  const PageGeometry g = *geometryOf(wide);
  EXPECT_EQ(g.pw, 32770);
  EXPECT_EQ(g.mode, settings::PageMode::Large);
  EXPECT_EQ(g.pageScale, 10);
  EXPECT_EQ(g.sizeDivisor, 10);
  EXPECT_EQ(g.fontCorrection, 1.03);
  EXPECT_EQ(g.mapMode(), platform::MapMode::LoMetric);
  // The frame keeps 0.01 mm: 32770 − 423 = 32347. The logical sheet is in tenths, truncated: −42.3
  // becomes −42 and 3234.7 becomes 3234.
  EXPECT_EQ(g.frame(), (platform::Rect{-423, -423, 32347, 29270}));  // always 0.01 mm
  EXPECT_EQ(g.logicalSheet(), (platform::Rect{-42, 42, 3234, -2927}));
  // With pageScale 10, toLogical(16) = 16 × 10 / 16 = 10.
  EXPECT_EQ(g.toLogical(16), 10);
}

TEST(PageGeometry, ASheetTheArithmeticCannotHoldIsRefused) {
  platform::PrinterCaps huge = a4();
  // 2000000000 × 2540 overflows in mulDiv, so geometryOf returns no geometry.
  huge.physicalWidth = 2000000000;
  EXPECT_FALSE(geometryOf(huge));
}

TEST(PageGeometry, AHugeMarginShiftsWithoutOverflow) {
  // A printer section may give any sizes; OX × 16 must not leave 32 bits.
  platform::PrinterCaps far = a4();
  far.logPixelsX = far.logPixelsY = 2540;
  // At 2540 pixels per inch, pixels equal hundredths. The shift is 200000000 × 16 / 100 =
  // 32000000, and the intermediate 3.2e9 passes the 32-bit limit.
  far.physicalWidth = far.physicalHeight = 400000000;
  far.physicalOffsetX = far.physicalOffsetY = 200000000;
  const PageGeometry g = *geometryOf(far);
  EXPECT_EQ(g.shiftX(), 32000000);
  EXPECT_EQ(g.shiftY(), 32000000);
}

TEST(DeviceName, IsTheTextBeforeTheFirstCommaOf63Bytes) {
  std::string collected;
  // The device name is the text before the first comma. The out-parameter collects the scanned
  // text even when no name is returned. With no comma there is no name. A name longer than 63
  // bytes gives no name, and only the first 63 bytes are collected. A leading comma gives an empty
  // name.
  EXPECT_EQ(deviceNameOf("Laser,winspool,LPT1:", &collected), "Laser");
  EXPECT_FALSE(deviceNameOf("NoComma", &collected));
  EXPECT_EQ(collected, "NoComma");
  const std::string longName(70, 'x');
  EXPECT_FALSE(deviceNameOf(longName + ",drv,port", &collected));
  EXPECT_EQ(collected, std::string(63, 'x'));
  EXPECT_EQ(deviceNameOf(",drv", &collected), "");
}

// Copies the first four bytes of name into the record's name field and leaves the rest zero. name
// must hold at least four characters.
RecordBytes named(std::string_view name) {
  RecordBytes r{};
  for (size_t i = 0; i < 4; ++i) r[i] = static_cast<uint8_t>(name[i]);
  return r;
}

// Names shorter than four characters and padded with trailing NULs become zero-filled on the left,
// so 7 becomes 0007. These are rejected: all NULs, a NUL before a later character, a leading NUL,
// path characters, backslash or quote, bytes outside ASCII, control bytes, a colon and a space.
// The literal "1\0\0" "5" is split so that 5 is not read as part of the octal escape.
TEST(PageName, ShortNamesGetLeadingZerosAndOtherNamesAreDamage) {
  // nullptr: not a page name once normalised, so the record is damage.
  struct Case { std::string_view raw; const char* name; } cases[] = {
      {"0001"sv, "0001"},      {"7\0\0\0"sv, "0007"},   {"12\0\0"sv, "0012"},
      {"123\0"sv, "0123"},     {"A-01"sv, "A-01"},
      {"\0\0\0\0"sv, nullptr},  {"1\0\0" "5"sv, nullptr}, {"\0" "123"sv, nullptr},
      {"../x"sv, nullptr},     {"a\\\"b"sv, nullptr},   {"\x82\xA0 1"sv, nullptr},
      {"AB\x7F\n"sv, nullptr},  {"C:\0\0"sv, nullptr},   {"1 \0\0"sv, nullptr},
  };
  for (const Case& c : cases) {
    RecordBytes r = named(c.raw);
    // normalisePageName rewrites the record in place. The four name bytes are compared only when
    // it reports a name.
    const bool isName = normalisePageName(r);
    EXPECT_EQ(isName, c.name != nullptr) << ::testing::PrintToString(std::string(c.raw));
    if (c.name != nullptr) {
      EXPECT_EQ(std::string(r.begin(), r.begin() + 4), c.name);
    }
  }
}

// Four little-endian 32-bit integers go at offsets 4, 8, 12 and 16. The shape code goes at byte 22
// and the two kind letters at bytes 23 and 24.
RecordBytes withInts(const char kind[3], char shapeCode, int32_t a, int32_t b, int32_t c, int32_t d) {
  RecordBytes r{};
  pagefile::writeI32LE(r, 4, a);
  pagefile::writeI32LE(r, 8, b);
  pagefile::writeI32LE(r, 12, c);
  pagefile::writeI32LE(r, 16, d);
  r[22] = static_cast<uint8_t>(shapeCode);
  r[23] = static_cast<uint8_t>(kind[0]);
  r[24] = static_cast<uint8_t>(kind[1]);
  return r;
}

// With shifts 5 and 7, offset 4 loses 7 and offset 8 loses 5 for K1, G1 and character records.
// Only K1 'B' also shifts the second pair, and 'Y' shifts offset 12 by the x amount. K2, G2 and G3
// are left alone.
TEST(MarginShift, MovesThePositionsEachKindHolds) {
  struct Case { const char* kind; char shape; std::array<int32_t, 4> after; } cases[] = {
      {"K1", 'B', {100 - 7, 200 - 5, 300 - 7, 400 - 5}},
      {"K1", 'Y', {100 - 7, 200 - 5, 300 - 5, 400 - 5}},  // byte 12 is the end x
      {"K1", 'm', {100 - 7, 200 - 5, 300, 400}},          // the corner size stays
      {"G1", '0', {100 - 7, 200 - 5, 300, 400}},
      {"YY", '0', {100 - 7, 200 - 5, 300, 400}},          // a character record
      {"K2", 'B', {100, 200, 300, 400}},
      {"G2", '0', {100, 200, 300, 400}},
      {"G3", '0', {100, 200, 300, 400}},
  };
  for (const Case& c : cases) {
    RecordBytes r = withInts(c.kind, c.shape, 100, 200, 300, 400);
    applyMarginShift(r, 5, 7);
    const std::array<int32_t, 4> got{pagefile::readI32LE(r, 4), pagefile::readI32LE(r, 8),
                                     pagefile::readI32LE(r, 12), pagefile::readI32LE(r, 16)};
    EXPECT_EQ(got, c.after) << c.kind << c.shape;
  }
  // Shifting saturates: INT32_MIN + 3 less 67 stops at INT32_MIN, and INT32_MAX − 3 less −67 stops
  // at INT32_MAX.
  RecordBytes edge = withInts("G1", '0', INT32_MIN + 3, INT32_MAX - 3, 0, 0);
  applyMarginShift(edge, -67, 67);
  EXPECT_EQ(pagefile::readI32LE(edge, 4), INT32_MIN);
  EXPECT_EQ(pagefile::readI32LE(edge, 8), INT32_MAX);
}

}  // namespace
}  // namespace kumi::renderer
