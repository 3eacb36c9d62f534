/*
 * Tests the printer summary. millimetres converts device units at a resolution into whole
 * millimetres, or nothing when the value is out of range. parsePrinterEntry splits a
 * "printer,driver,port" entry that is cut at 63 characters. readPrinterInfo joins the two with a
 * lookup function that supplies printer capabilities by name. The lookups are lambdas, so no real
 * printer is involved. Each failure is checked for the message that names what is missing.
 */
#include "viewer/logic/printer_info.h"

#include <gtest/gtest.h>

namespace kumi::viewer {
namespace {

using platform::PrinterCaps;
using platform::PrinterOrientation;

TEST(Millimetres, RoundHalfUpFromTheThirtyTwoBitProduct) {
  struct Case { int32_t v; int32_t d; std::optional<int32_t> mm; };
  // The cases fit v × 254 / 10 per inch: 100 at 600 is 4.23, and 8454660 × 254 = 2147483640 still
  // fits a 32-bit int, while one more unit overflows it.
  const Case cases[] = {
      {100, 600, 4},            // 4.73: the integer part of 4.23 + 0.5
      {4960, 600, 210},         // an A4 sheet's width
      {7014, 600, 297},
      {4760, 600, 202},         // 201.5 rounds up
      {0, 600, 0},
      {600, 600, 25},           // 25.4
      {118, 600, 5},            // 4.995 + 0.5
      {-100, 600, -4},          // half up, not toward zero: -4.23 + 0.5 -> -4
      {8454660, 600, 357914},   // the largest v whose product fits
      {8454661, 600, std::nullopt},  // 2147483894 does not fit in 32 bits
      {INT32_MAX, 600, std::nullopt},
      {-8454661, 600, std::nullopt},
      {100, 0, std::nullopt},   // no resolution: no size
      {100, -600, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(millimetres(c.v, c.d), c.mm) << c.v << " at " << c.d;
  }
}

TEST(PrinterEntry, TakesNameDriverAndPortApart) {
  // A complete entry splits at its two commas; the port keeps its colon.
  const PrinterEntry e = parsePrinterEntry("KUMI PDF,KUMIPDF,FILE:");
  EXPECT_EQ(e.status, PrinterEntry::Status::Complete);
  EXPECT_EQ(e.printer, "KUMI PDF");
  EXPECT_EQ(e.driver, "KUMIPDF");
  EXPECT_EQ(e.port, "FILE:");
  EXPECT_FALSE(e.cut);
}

TEST(PrinterEntry, WhatIsMissingIsNamed) {
  using S = PrinterEntry::Status;
  struct Case { std::string entry; S status; std::string printer; bool cut; };
  const std::string longName(70, 'P');
  // A missing second part gives NoDriver, a missing third gives NoPort, and a port without a colon
  // gives NoPortEnd. Text after the colon still counts as Complete.
  const Case cases[] = {
      {"", S::Empty, "", false},
      {"Office", S::NoDriver, "Office", false},
      {"Office,CUPS", S::NoPort, "Office", false},
      {"Office,CUPS,Office", S::NoPortEnd, "Office", false},
      {"Office,CUPS,Office:extra", S::Complete, "Office", false},
      {",,:", S::Complete, "", false},
      // Cut at 63 characters: before the second comma, before the colon, after it.
      {std::string(58, 'N') + ",CUPS,N:", S::NoPort, std::string(58, 'N'), true},
      {std::string(50, 'N') + ",CUPS," + std::string(20, 'N') + ":", S::NoPortEnd,
       std::string(50, 'N'), true},
      {std::string(50, 'N') + ",CUPS,NN:" + longName, S::Complete, std::string(50, 'N'), true},
      {longName + ",CUPS,P:", S::NoDriver, std::string(63, 'P'), true},
  };
  for (const Case& c : cases) {
    const PrinterEntry e = parsePrinterEntry(c.entry);
    EXPECT_EQ(e.status, c.status) << c.entry;
    EXPECT_EQ(e.printer, c.printer) << c.entry;
    EXPECT_EQ(e.cut, c.cut) << c.entry;
  }
}

TEST(PrinterEntry, CountsCharactersNotBytes) {
  // 62 kanji of three UTF-8 bytes each, then ",D,P:": the cut keeps the
  // comma as the 63rd character and never splits a character.
  std::string name;
  for (int i = 0; i < 62; ++i) name += "印";
  const PrinterEntry e = parsePrinterEntry(name + ",D,P:");
  // read holds what was kept: 62 three-byte characters and the comma, 187 bytes.
  EXPECT_EQ(e.read, name + ",");
  EXPECT_TRUE(e.cut);
  EXPECT_EQ(e.status, PrinterEntry::Status::NoPort);
  EXPECT_EQ(e.printer, name);
}

PrinterCaps a4At600() { return platform::virtualPrinterCaps(); }

TEST(PrinterInfo, ShowsTheVirtualPrintersSheet) {
  // Capabilities exist only for the exact name parsed from the entry; any other name gets none.
  const auto result = readPrinterInfo("KUMI PDF,KUMIPDF,FILE:", [](std::string_view name) {
    return name == "KUMI PDF" ? std::optional(a4At600()) : std::nullopt;
  });
  ASSERT_TRUE(result.info);
  const PrinterInfo& i = *result.info;
  EXPECT_EQ(i.printer, "KUMI PDF");
  EXPECT_EQ(i.orientation, "縦方向");
  EXPECT_EQ(i.horizontalMargin, "4 [mm]");
  EXPECT_EQ(i.verticalMargin, "4 [mm]");
  EXPECT_EQ(i.printableWidth, "202 [mm]");
  EXPECT_EQ(i.printableHeight, "288 [mm]");
  EXPECT_EQ(i.paperWidth, "210 [mm]");
  EXPECT_EQ(i.paperHeight, "297 [mm]");
  EXPECT_EQ(i.dpiX, "600 [dpi]");
  EXPECT_EQ(i.dpiY, "600 [dpi]");
}

TEST(PrinterInfo, VerticalValuesUseTheVerticalResolution) {
  // Different horizontal and vertical resolutions (300 and 600) show which value is divided by
  // which.
  PrinterCaps c{2480, 7016, 50, 100, 2380, 6816, 0, 0, 300, 600, PrinterOrientation::Landscape};
  const PrinterInfo i = printerInfoOf("Wide", c);
  EXPECT_EQ(i.orientation, "横方向");
  EXPECT_EQ(i.horizontalMargin, "4 [mm]");    // 50 at 300 dpi
  EXPECT_EQ(i.verticalMargin, "4 [mm]");      // 100 at 600 dpi
  EXPECT_EQ(i.paperWidth, "210 [mm]");        // 2480 at 300 dpi
  EXPECT_EQ(i.paperHeight, "297 [mm]");       // 7016 at 600 dpi
  EXPECT_EQ(i.dpiY, "600 [dpi]");
  EXPECT_EQ(i.dpiX, "300 [dpi]");
}

TEST(PrinterInfo, AValueBeyondThirtyTwoBitsIsShownAsOutOfRange) {
  PrinterCaps c = a4At600();
  // 9000000 × 254 exceeds 32 bits; only that field shows the out-of-range text, and the others are
  // still converted.
  c.physicalWidth = 9000000;
  EXPECT_EQ(printerInfoOf("Huge", c).paperWidth, "範囲外");
  EXPECT_EQ(printerInfoOf("Huge", c).paperHeight, "297 [mm]");
}

TEST(PrinterInfo, NoPrinterOrACutEntrySaysWhatIsMissing) {
  // Fails the test if called: these entries must be rejected before any printer is looked up.
  auto never = [](std::string_view) -> std::optional<PrinterCaps> {
    ADD_FAILURE() << "no printer to ask for";
    return std::nullopt;
  };
  EXPECT_EQ(readPrinterInfo("", never).failure, "既定のプリンタが設定されていません。");
  EXPECT_EQ(readPrinterInfo("Office", never).failure,
            "既定のプリンタの設定「Office」にはドライバ名がありません。");
  const auto cut = readPrinterInfo(std::string(58, 'N') + ",CUPS,N:", never);
  EXPECT_FALSE(cut.info);
  EXPECT_NE(cut.failure.find("ポート名がありません。"), std::string::npos);
  // A cut entry's message names both the missing part and the 63-character limit.
  EXPECT_NE(cut.failure.find("63 文字"), std::string::npos);
}

TEST(PrinterInfo, APrinterWithoutCapabilitiesIsNamed) {
  const auto result = readPrinterInfo("Gone,CUPS,Gone:", [](std::string_view) {
    return std::optional<PrinterCaps>();
  });
  EXPECT_FALSE(result.info);
  // rfind at position 0 checks that the failure text starts with this message.
  EXPECT_EQ(result.failure.rfind("プリンタ「Gone」の情報を取得できません。", 0), 0u);
}

}  // namespace
}  // namespace kumi::viewer
