/*
 * Records the print setup's choice in the shared profile. sheetFor derives a new sheet's
 * capabilities from the printer's current ones, deviceEntryFor builds the "device" value, and
 * saveDefaultPrinter merges both into the profile text. The sheet section is edited only when the
 * choice carries a sheet, and the file is replaced through a ReplacementFile only after every edit
 * has succeeded.
 */
#include "workbench/logic/printer_profile.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <fstream>
#include <sstream>

#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"

namespace kumi::workbench {
namespace {

// The capability keys in a fixed order as decimal texts, with orientation as "landscape" or
// "portrait", for the printer's own section.
std::vector<std::pair<std::string, std::string>> sheetKeys(const platform::PrinterCaps& c) {
  auto n = [](int32_t v) { return std::to_string(v); };
  return {{"PHYSICALWIDTH", n(c.physicalWidth)},
          {"PHYSICALHEIGHT", n(c.physicalHeight)},
          {"PHYSICALOFFSETX", n(c.physicalOffsetX)},
          {"PHYSICALOFFSETY", n(c.physicalOffsetY)},
          {"HORZRES", n(c.horzRes)},
          {"VERTRES", n(c.vertRes)},
          {"HORZSIZE", n(c.horzSize)},
          {"VERTSIZE", n(c.vertSize)},
          {"LOGPIXELSX", n(c.logPixelsX)},
          {"LOGPIXELSY", n(c.logPixelsY)},
          {"orientation", c.orientation == platform::PrinterOrientation::Landscape ? "landscape" : "portrait"}};
}

}  // namespace

std::optional<platform::PrinterCaps> sheetFor(const platform::PrinterCaps& current, int32_t widthHmm,
                                              int32_t lengthHmm) {
  // A zero or negative resolution or size gives nullopt, which also keeps the conversion below
  // from dividing by zero.
  if (current.logPixelsX <= 0 || widthHmm <= 0 || lengthHmm <= 0) return std::nullopt;
  const int32_t dpi = current.logPixelsX;
  // Pixels to hundredths of a millimetre: 4960 px at 600 dpi gives 4960*2540/600 = 20997, close to
  // 21000; the int64_t argument keeps the product from overflowing.
  auto hmm = [dpi](int64_t px) { return static_cast<int32_t>(px * 2540 / dpi); };
  // Within 100 hundredths on both sides counts as the same sheet, so 20997 against a chosen 21000
  // matches.
  const bool sameSheet = std::abs(hmm(current.physicalWidth) - widthHmm) <= 100 &&
                         std::abs(hmm(current.physicalHeight) - lengthHmm) <= 100;
  if (sameSheet) return std::nullopt;
  // The margins turn with the sheet: what was the left margin of a portrait
  // sheet is its top once it lies on its side.
  int32_t left = hmm(current.physicalOffsetX), top = hmm(current.physicalOffsetY);
  // The right and bottom margins are what the printable area leaves beyond the offset: the
  // physical width minus the offset minus the printable width.
  int32_t right = hmm(int64_t{current.physicalWidth} - current.physicalOffsetX - current.horzRes);
  int32_t bottom = hmm(int64_t{current.physicalHeight} - current.physicalOffsetY - current.vertRes);
  // The sheet turns when the current and chosen sheets differ in which side is longer; a square
  // sheet counts as portrait on either side.
  const bool turned = (current.physicalWidth > current.physicalHeight) != (widthHmm > lengthHmm);
  if (turned) {
    std::swap(left, top);
    std::swap(right, bottom);
  }
  // Margins that meet or pass the sheet's size leave no printable area, so no sheet is recorded.
  if (left + right >= widthHmm || top + bottom >= lengthHmm) return std::nullopt;
  return platform::capsFromSheet(widthHmm, lengthHmm, left, top, right, bottom, dpi);
}

std::string deviceEntryFor(const PrinterChoice& choice) {
  if (choice.name.empty() || platform::isVirtualPrinter(choice.name)) {
    return std::string(platform::kVirtualPrinterEntry);
  }
  // A named printer yields "NAME,CUPS,NAME:", so "lab" gives "lab,CUPS,lab:".
  return choice.name + ",CUPS," + choice.name + ":";
}

Status saveDefaultPrinter(const PrinterChoice& choice) {
  const std::string path = platform::profilePath();
  std::string text;
  // A missing profile starts from empty text, so the edits create it; one that exists but cannot
  // be opened fails before anything is written.
  if (platform::fileExists(path)) {
    std::ifstream in;
    if (!platform::openRegularFile(in, path)) return Status::failure(path + ": 読み込めません。");
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
  }
  const std::string name =
      choice.name.empty() ? std::string(platform::kVirtualPrinterName) : choice.name;
  auto edited = platform::withProfileValues(text, "Windows", {{"device", deviceEntryFor(choice)}});
  // The sheet section is named after the printer, or after the PDF printer when no name was
  // chosen; any edit that withProfileValues refuses stops the save.
  if (edited && choice.sheet) edited = platform::withProfileValues(*edited, "Printer " + name, sheetKeys(*choice.sheet));
  if (!edited) return Status::failure("プリンター名 " + name + " はプロファイルに書けません。");
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // An error from making the folder is held in ec and not returned; only the file steps below
  // decide the Status.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  platform::ReplacementFile file;
  // The three steps run in order and stop at the first failure, whose text file.error() supplies.
  if (file.create(path) && file.write(*edited) && file.commit()) return {};
  return Status::failure(file.error());
}

}  // namespace kumi::workbench
