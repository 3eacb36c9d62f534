/*
 * Turns a printer's capabilities into the page geometry and gives the frame, logical sheet and map
 * mode each page metafile is made with. geometryOf converts device pixels to 0.01 mm by × 2540 /
 * dots per inch, refuses sizes that leave no sheet, and switches to the large page beyond 16-bit
 * sizes; the member functions only read the fields it sets.
 */
#include "renderer/platemaker/page_geometry.h"

#include <cstdlib>
#include <limits>

namespace kumi::renderer {

using units::clamp32;

platform::Rect PageGeometry::frame() const { return {-ox, -oy, pw - ox, ph - oy}; }

platform::Rect PageGeometry::logicalSheet() const {
  // Frame units are 0.01 mm; the page counts pageScale units per millimetre.
  auto scale = [this](int64_t hundredths) { return clamp32(hundredths * pageScale / 100); };
  // Logical y grows upwards from the printable origin, so top is +OY and bottom OY − PH; OX 423
  // gives a left edge of -423 on a standard page and -42 on a large one (scale 10).
  return {scale(-int64_t{ox}), scale(oy), scale(int64_t{pw} - ox), scale(int64_t{oy} - ph)};
}

platform::MapMode PageGeometry::mapMode() const {
  return mode == settings::PageMode::Standard ? platform::MapMode::HiMetric
                                              : platform::MapMode::LoMetric;
}

int32_t PageGeometry::toLogical(int32_t engineUnits) const {
  return units::toLogical(engineUnits, pageScale);
}

std::optional<PageGeometry> geometryOf(const platform::PrinterCaps& caps) {
  PageGeometry g;
  g.pw = mulDiv(caps.physicalWidth, 2540, caps.logPixelsX);
  g.ph = mulDiv(caps.physicalHeight, 2540, caps.logPixelsY);
  g.ox = mulDiv(caps.physicalOffsetX, 2540, caps.logPixelsX);
  g.oy = mulDiv(caps.physicalOffsetY, 2540, caps.logPixelsY);
  // A sheet that does not fit the arithmetic is no sheet to draw on.
  if (g.pw <= 0 || g.ph <= 0 || g.ox < 0 || g.oy < 0 || g.ox >= g.pw || g.oy >= g.ph) {
    return std::nullopt;
  }
  // Example: 9000 pixels at 600 dpi give 38100 hundredths, past 32767, so the page is large.
  if (g.pw > 32767 || g.ph > 32767) {
    g.mode = settings::PageMode::Large;
    g.pageScale = 10;
    g.sizeDivisor = 10;
    g.fontCorrection = 1.03;
  }
  g.reference.horzRes = caps.horzRes;
  g.reference.vertRes = caps.vertRes;
  g.reference.horzSize = caps.horzSize;
  g.reference.vertSize = caps.vertSize;
  return g;
}

}  // namespace kumi::renderer
