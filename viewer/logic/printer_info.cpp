/*
 * Builds the printer information window's content from the default printer entry.
 * parsePrinterEntry splits the entry into printer, driver and port. readPrinterInfo turns an
 * incomplete entry into a message, or else looks up the named printer's capabilities through the
 * supplied lookup. printerInfoOf then renders those capabilities as millimetre and dpi labels
 * through millimetres, and any value that cannot be converted shows kOutOfRange.
 */
#include "viewer/logic/printer_info.h"

#include <cmath>

#include "viewer/logic/page_names.h"

namespace kumi::viewer {
namespace {

// A non-positive resolution or an overflowing product yields the kOutOfRange text instead of a
// number.
std::string mmText(int32_t v, int32_t d) {
  const auto mm = millimetres(v, d);
  return mm ? std::to_string(*mm) + " [mm]" : std::string(kOutOfRange);
}

std::string quoted(const PrinterEntry& e) {
  return "「" + e.read + "」";
}

// Why an entry that cannot be used says so; an entry cut short says that too,
// since the part that is missing is then in the profile, only not read.
std::string entryFailure(const PrinterEntry& e) {
  using S = PrinterEntry::Status;
  std::string text;
  switch (e.status) {
    case S::Complete: return {};
    case S::Empty: return "既定のプリンタが設定されていません。";
    case S::NoDriver: text = "既定のプリンタの設定" + quoted(e) + "にはドライバ名がありません。"; break;
    case S::NoPort: text = "既定のプリンタの設定" + quoted(e) + "にはポート名がありません。"; break;
    case S::NoPortEnd:
      text = "既定のプリンタの設定" + quoted(e) + "にはポート名の終わりの「:」がありません。";
      break;
  }
  if (e.cut) text += "\n設定が 63 文字を超えているため、先頭の 63 文字だけを読みました。";
  return text;
}

}  // namespace

PrinterEntry parsePrinterEntry(std::string_view entry) {
  PrinterEntry e;
  e.read = firstChars(entry, kPrinterEntryChars);
  // cut records that the text kept is shorter than the entry, so the failure message can add the
  // 63-character notice.
  e.cut = e.read.size() < entry.size();
  const std::string& s = e.read;
  // An empty entry keeps the default status Empty and no parts.
  if (s.empty()) return e;
  const size_t c1 = s.find(',');
  if (c1 == std::string::npos) {
    e.status = PrinterEntry::Status::NoDriver;
    e.printer = s;
    return e;
  }
  e.printer = s.substr(0, c1);
  const size_t c2 = s.find(',', c1 + 1);
  if (c2 == std::string::npos) {
    e.status = PrinterEntry::Status::NoPort;
    e.driver = s.substr(c1 + 1);
    return e;
  }
  e.driver = s.substr(c1 + 1, c2 - c1 - 1);
  const size_t c3 = s.find(':', c2 + 1);
  if (c3 == std::string::npos) {
    e.status = PrinterEntry::Status::NoPortEnd;
    e.port = s.substr(c2 + 1);
    return e;
  }
  // Taking c3 - c2 characters from c2 + 1 ends at c3, so the ":" is kept: for "P,D,LPT1:" c2 is 3,
  // c3 is 8 and port is "LPT1:".
  e.port = s.substr(c2 + 1, c3 - c2);
  e.status = PrinterEntry::Status::Complete;
  return e;
}

std::optional<int32_t> millimetres(int32_t v, int32_t d) {
  // A non-positive resolution would divide by zero or give a negative size.
  if (d <= 0) return std::nullopt;
  int32_t product = 0;
  if (__builtin_mul_overflow(v, int32_t{254}, &product)) return std::nullopt;
  // For 4800 pixels at 600 dpi: 4800 × 254 = 1219200, / 600 = 2032, / 10 = 203.2, + 0.5 = 203.7,
  // floored to 203 mm.
  return static_cast<int32_t>(std::floor(double(product) / d / 10 + 0.5));
}

PrinterInfo printerInfoOf(std::string printer, const platform::PrinterCaps& c) {
  PrinterInfo info;
  info.printer = std::move(printer);
  info.orientation =
      c.orientation == platform::PrinterOrientation::Portrait ? "縦方向" : "横方向";
  info.horizontalMargin = mmText(c.physicalOffsetX, c.logPixelsX);
  info.verticalMargin = mmText(c.physicalOffsetY, c.logPixelsY);
  info.printableWidth = mmText(c.horzRes, c.logPixelsX);
  info.printableHeight = mmText(c.vertRes, c.logPixelsY);
  info.paperWidth = mmText(c.physicalWidth, c.logPixelsX);
  info.paperHeight = mmText(c.physicalHeight, c.logPixelsY);
  info.dpiX = std::to_string(c.logPixelsX) + " [dpi]";
  info.dpiY = std::to_string(c.logPixelsY) + " [dpi]";
  return info;
}

PrinterInfoResult readPrinterInfo(std::string_view entry, const PrinterCapsLookup& capsOf) {
  PrinterInfoResult result;
  const PrinterEntry e = parsePrinterEntry(entry);
  if (e.status != PrinterEntry::Status::Complete) {
    result.failure = entryFailure(e);
    return result;
  }
  // An empty lookup function counts as a printer with no capabilities and gets the same message.
  const auto caps = capsOf ? capsOf(e.printer) : std::nullopt;
  if (!caps) {
    result.failure = "プリンタ「" + e.printer + "」の情報を取得できません。\n"
                     "プリンタが削除されたか、設定の値が正しくありません。";
    return result;
  }
  result.info = printerInfoOf(e.printer, *caps);
  return result;
}

}  // namespace kumi::viewer
