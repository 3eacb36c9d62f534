/*
 * Builds the fixtures for shape drawing tests: an A4 shape page, settings whose widths and user
 * colours are easy to tell apart, and TestPage. TestPage encodes K1 and K2 records, passes them to
 * a ShapeDrawer that draws into an EMF writer, and reads the finished file back as dump lines.
 */
#include "renderer/shapes/tests/shape_page.h"

#include <sstream>

#include "testing/records.h"
#include "tools/emfdump/emfdump_format.h"

namespace kumi::renderer::shapes::testing {

// The sheet size and margins are in hundredths of a millimetre; 20997 and 29693 are the rounded
// values of 4960 × 2540 / 600 and 7014 × 2540 / 600.
ShapePage a4Page(bool batch) {
  ShapePage p;
  p.pw = 20997;
  p.ph = 29693;
  p.ox = 423;
  p.oy = 423;
  p.batch = batch;
  return p;
}

// Width line i + 1 is (i + 1) × widthFactor. User colour k is {10(k + 1) + 1, +2, +3}, so slot 0
// is {11, 12, 13} and slot 6 is {71, 72, 73}.
settings::RenderSettings testSettings(int32_t widthFactor) {
  settings::RenderSettings s;
  for (int32_t i = 0; i < 8; ++i) s.ruleWidths[static_cast<size_t>(i)] = (i + 1) * widthFactor;
  for (uint8_t k = 0; k < 7; ++k) {
    s.userColors[k] = {static_cast<uint8_t>(10 * (k + 1) + 1), static_cast<uint8_t>(10 * (k + 1) + 2),
                       static_cast<uint8_t>(10 * (k + 1) + 3)};
  }
  return s;
}

TestPage::TestPage(ShapePage page, int64_t tintBudget) : drawer(tintBudget), page_(page) {
  // The frame starts at minus the margins, so logical origin 0 sits at the top-left margin.
  const platform::Rect frame{-page.ox, -page.oy, page.pw - page.ox, page.ph - page.oy};
  writer_ = std::make_unique<platform::EmfWriter>(platform::ReferenceDevice{4760, 6814, 201, 288},
                                                  frame, "shapes");
  // A scale of 100 per millimetre uses HiMetric; any other scale uses LoMetric.
  writer_->setMapMode(page.pageScale == 100 ? platform::MapMode::HiMetric
                                            : platform::MapMode::LoMetric);
}

void TestPage::k2(char colour, char outline, char lineType) {
  drawer.attributes(pagefile::encode(kumi::testing::shapeColours("0001", colour, outline, lineType)),
                    ctx());
}

// The arguments follow the record's own field order, with y before x for each corner.
void TestPage::k1(char shape, int32_t y1, int32_t x1, int32_t y2, int32_t x2, char fill,
                  char lineType) {
  drawer.draw(
      pagefile::encode(kumi::testing::shape("0001", shape, y1, x1, y2, x2, fill, lineType)),
      ctx());
}

std::vector<std::string> TestPage::lines() {
  // The dump reads a finished file: the page ends here (asking again gives
  // the same lines).
  std::istringstream in(tools::formatEmf(writer_->finish()));
  std::vector<std::string> out;
  // Header, map-mode and end-of-file lines are dropped, so tests compare only drawing records.
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("HEADER", 0) == 0 || line.rfind("SETMAPMODE", 0) == 0 ||
        line.rfind("EOF", 0) == 0) {
      continue;
    }
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> TestPage::linesOf(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& line : lines()) {
    // A line matches when it is exactly the record name, or starts with the name followed by a
    // space, so one name never matches a longer one.
    if (line.rfind(name + " ", 0) == 0 || line == name) out.push_back(line);
  }
  return out;
}

}  // namespace kumi::renderer::shapes::testing
