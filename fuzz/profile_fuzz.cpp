// profile.ini as the programs read it: the default printer's entry, the
// device name platemaker takes from it, that printer's capabilities from its
// "[Printer NAME]" section, and the page geometry they give, with a few
// records drawn onto a page of that geometry (the sizes and margins a
// profile states reach every unit conversion of the renderer).
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/pagefile/page_record.h"
#include "platform/base/profile_ini.h"
#include "platform/printer/printer.h"
#include "renderer/platemaker/page_drawing.h"
#include "renderer/platemaker/record_loop.h"
#include "renderer/platemaker/reference_printer.h"

namespace {

using namespace kumi;

// One page that touches each drawing part's arithmetic: a glyph at the
// sheet's far corner, a box across it and a rule.
std::string fewRecords() {
  pagefile::CharacterRecord c;
  c.page = {'0', '0', '0', '1'};
  c.y = 4000;
  c.x = 3000;
  c.code[0] = 0x88;
  c.code[1] = 0x9F;
  c.sizeCode = 10;
  pagefile::ShapeRecord box;
  box.page = c.page;
  box.y1 = -100;
  box.x1 = -100;
  box.y2 = 1 << 20;
  box.x2 = 1 << 20;
  pagefile::ShapeRecord rule = box;
  rule.shape = 'Y';
  rule.y2 = 500;
  std::string out;
  for (const auto& r : {pagefile::encode(c), pagefile::encode(box), pagefile::encode(rule)}) {
    out.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return out;
}

void drawOn(const renderer::PageGeometry& geometry) {
  static const std::string records = fewRecords();
  settings::RenderSettings s;
  s.dataDir = "fuzz/";
  s.twipsPerPixel = 15;
  std::istringstream sk(records);
  renderer::PageDrawing drawing;
  renderer::NoStatus status;
  const renderer::PageFactory inMemory = [](const std::string&, const renderer::PageGeometry& g,
                                            std::string*) {
    return std::make_unique<platform::EmfWriter>(g.reference, g.frame(), "fuzz");
  };
  renderer::runRecordLoop(sk, geometry, '2', s, drawing, status, inMemory);
}

void printer(const platform::IniFile& profile, std::string_view name) {
  (void)platform::profileHasPrinter(profile, name);
  const auto caps = platform::printerCapsFromProfile(profile, name);
  if (!caps) return;
  const auto geometry = renderer::geometryOf(*caps);
  if (!geometry) return;
  volatile int64_t sink = int64_t{geometry->logicalSheet().right} + geometry->frame().bottom +
                          geometry->toLogical(INT32_MAX) + geometry->shiftX() + geometry->shiftY();
  (void)sink;
  drawOn(*geometry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::IniFile profile = platform::IniFile::parse(text);
  const std::string entry = platform::defaultPrinterEntry(profile, std::nullopt);
  (void)platform::defaultPrinterEntry(profile, std::string("office"));
  std::string collected;
  if (const auto name = renderer::deviceNameOf(entry, &collected)) printer(profile, *name);
  // The section of the printer named first, whatever the entry says, and
  // the built-in printer's name, which a profile may redefine.
  const size_t open = text.find("[Printer ");
  if (open != std::string_view::npos) {
    const size_t close = text.find(']', open);
    if (close != std::string_view::npos) {
      printer(profile, text.substr(open + 9, close - open - 9));
    }
  }
  printer(profile, platform::kVirtualPrinterName);
  return 0;
}
