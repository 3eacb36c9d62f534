#pragma once
// The printer information window's content, without the window: the default
// printer entry taken apart, the printer's capabilities turned into the
// millimetres and resolutions the window shows, and what to say instead when
// there is nothing to show.
//
// The entry is "NAME,DRIVER,PORT:" and only its first 63 characters are
// read, as the window has always read it. An entry with no printer in it, or
// one cut short before its port, is not shown as empty values: the window
// says what is missing (a message under the caption "プリンタ情報").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"

namespace kumi::viewer {

// How much of the entry the window reads.
inline constexpr size_t kPrinterEntryChars = 63;
inline constexpr std::string_view kPrinterInfoCaption = "プリンタ情報";

struct PrinterEntry {
  enum class Status { Complete, Empty, NoDriver, NoPort, NoPortEnd };
  Status status = Status::Empty;
  std::string read;     // the entry as read: its first 63 characters
  bool cut = false;     // the entry was longer than that
  std::string printer;  // before the first ","
  std::string driver;   // between the first and the second ","
  std::string port;     // after the second "," up to and including the next ":"
};

// The entry (UTF-8) taken apart; characters are code points, not bytes.
PrinterEntry parsePrinterEntry(std::string_view entry);

// v device pixels at d dots per inch in whole millimetres, rounded half up:
// the integer part of v × 254 / d / 10 + 0.5, with v × 254 a 32-bit
// product. nullopt when that product does not fit in 32 bits or d is not
// positive: such a value is no size of any sheet, and a wrapped product
// would show a wrong one.
std::optional<int32_t> millimetres(int32_t v, int32_t d);

// What the window's value labels show.
struct PrinterInfo {
  std::string printer;
  std::string orientation;       // "縦方向" or "横方向"
  std::string horizontalMargin;  // "4 [mm]"
  std::string verticalMargin;
  std::string printableWidth;
  std::string printableHeight;
  std::string paperWidth;
  std::string paperHeight;
  std::string dpiX;              // "600 [dpi]"
  std::string dpiY;
};

// The text a millimetre label shows for a value millimetres() cannot give.
inline constexpr std::string_view kOutOfRange = "範囲外";

// The labels for a printer's capabilities.
PrinterInfo printerInfoOf(std::string printer, const platform::PrinterCaps& caps);

// Either the labels or the message that stands in for them.
struct PrinterInfoResult {
  std::optional<PrinterInfo> info;
  std::string failure;  // shown under kPrinterInfoCaption when info is empty
};

using PrinterCapsLookup = std::function<std::optional<platform::PrinterCaps>(std::string_view)>;

// The whole load: the entry, then the named printer's capabilities.
PrinterInfoResult readPrinterInfo(std::string_view entry, const PrinterCapsLookup& capsOf);

}  // namespace kumi::viewer
