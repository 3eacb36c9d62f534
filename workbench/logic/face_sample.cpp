#include "workbench/logic/face_sample.h"

#include <string>

#include "engine/pagefile/page_record.h"
#include "platform/base/cp932.h"
#include "platform/emf/emf_writer.h"
#include "renderer/drawing/character_drawing.h"

namespace kumi::workbench {
namespace {

namespace drawing = renderer::drawing;

constexpr int32_t kEm = 28 * 4;          // 28 Q in engine units (1/16 mm)
constexpr int32_t kMargin = kEm / 4;
constexpr int32_t kPageScale = 100;      // 0.01 mm a logical unit, as a standard page

int32_t toHundredths(int32_t engineUnits) { return engineUnits * kPageScale / 16; }

}  // namespace

std::vector<uint8_t> faceSampleMetafile(std::string_view faceCp932) {
  const std::string text = platform::utf8ToCp932(kFaceSampleText).value_or(std::string());
  const int32_t count = static_cast<int32_t>(text.size() / 2);
  // The virtual printer's sheet: the sample is measured as a page is.
  const platform::ReferenceDevice ref{4760, 6814, 201, 288};
  const platform::Rect frame{0, 0, toHundredths(count * kEm + 2 * kMargin), toHundredths(kEm + 2 * kMargin)};
  platform::EmfWriter writer(ref, frame, "kumidesk face sample");
  writer.setMapMode(platform::MapMode::HiMetric);
  writer.setBkMode(platform::BkMode::Transparent);

  drawing::CharacterSettings settings;
  settings.fontFaces[0] = std::string(faceCp932);
  const drawing::RuleOutline outline;
  const drawing::CharacterContext ctx{writer, drawing::PageUnits{kPageScale, 1, 1.0}, settings, outline, nullptr};
  drawing::CharacterDrawer drawer;
  drawer.pageOpened();
  for (int32_t i = 0; i < count; ++i) {
    pagefile::CharacterRecord r;
    r.x = kMargin + i * kEm;
    r.y = kMargin;
    r.code[0] = static_cast<uint8_t>(text[2 * i]);
    r.code[1] = static_cast<uint8_t>(text[2 * i + 1]);
    r.fontLetter = '1';  // FontFaces entry 1: the face under test
    r.sizeCode = 'A';    // 28 Q
    r.cls = 'K';
    r.colour[0] = '1';   // black
    r.direction = 'Y';
    drawer.draw(r, ctx);
  }
  return writer.finish();
}

}  // namespace kumi::workbench
