#include "workbench/logic/printer_profile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"

namespace kumi::workbench {
namespace {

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

std::string deviceEntryFor(const PrinterChoice& choice) {
  if (choice.name.empty() || platform::isVirtualPrinter(choice.name)) {
    return std::string(platform::kVirtualPrinterEntry);
  }
  return choice.name + ",CUPS," + choice.name + ":";
}

Status saveDefaultPrinter(const PrinterChoice& choice) {
  const std::string path = platform::profilePath();
  std::string text;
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
  if (edited && choice.sheet) edited = platform::withProfileValues(*edited, "Printer " + name, sheetKeys(*choice.sheet));
  if (!edited) return Status::failure("プリンター名 " + name + " はプロファイルに書けません。");
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  platform::ReplacementFile file;
  if (file.create(path) && file.write(*edited) && file.commit()) return {};
  return Status::failure(file.error());
}

}  // namespace kumi::workbench
