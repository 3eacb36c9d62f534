// The page metafiles a run writes, read back through the EMF dump.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "renderer/platemaker/conversion.h"
#include "renderer/platemaker/page_drawing.h"
#include "renderer/platemaker/tests/run_folder.h"
#include "testing/records.h"
#include "tools/emfdump/emfdump_format.h"

namespace kumi::renderer {
namespace {

using testing::characterAt;
using testing::RunFolder;

// A dump that fails to parse marks the test failed but still returns its text, so the asserting
// line can show what was read.
std::string dumpOf(const RunFolder& f, const char* name) {
  const std::string bytes = f.read(f.dataDir() / name);
  bool ok = false;
  const std::string dump = tools::formatEmf(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), {}, &ok);
  EXPECT_TRUE(ok) << dump;
  return dump;
}

// Counts overlapping hits, since each search restarts one byte after the last match.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Mode '2' is the batch run in these tests.
ConversionResult convertWithDrawing(char mode = '2') {
  PageDrawing drawing;
  NoStatus status;
  return convert(mode, drawing, status);
}

TEST(PageMetafiles, APageMetafileHoldsOnlyTheLastRunOfItsRecords) {
  RunFolder f("page_metafiles_again");
  f.writeSettings();
  // Page 0001 appears in two runs with 0002 between them. The second run replaces the first in
  // 0001.emf. pageCount is 3, one for each run, not one for each distinct page.
  f.writeSkDat({characterAt("0001", 160, 320), characterAt("0001", 272, 320),
                characterAt("0002", 160, 320), characterAt("0001", 384, 320)});
  // The character sits at x 384 and y 320. (384 − 67) × 100 / 16 = 1981.25 gives 1981, and (320 −
  // 67) × 6.25 gives 1581, negated.
  EXPECT_EQ(convertWithDrawing().pageCount, 3);
  const std::string first = dumpOf(f, "0001.emf");
  EXPECT_EQ(count(first, "EXTTEXTOUTW"), 1u) << first;
  // x 384 less the 67 units of margin, in hundredths of a millimetre.
  EXPECT_NE(first.find("EXTTEXTOUTW (1981,-1581) \"あ\""), std::string::npos) << first;
  EXPECT_EQ(count(dumpOf(f, "0002.emf"), "EXTTEXTOUTW"), 1u);
}

TEST(PageMetafiles, EachPageIsAWhiteSheetMeasuredAgainstThePrinter) {
  RunFolder f("page_metafiles_sheet");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0)});
  convertWithDrawing();
  const std::string dump = dumpOf(f, "0001.emf");
  // The header frame and device size match the A4 geometry. A white rectangle with a null pen
  // covers the logical sheet before anything is drawn.
  EXPECT_NE(dump.find("frame=(-423,-423,20574,29270) device=4760x6814"), std::string::npos) << dump;
  EXPECT_NE(dump.find("description=\"kumidesk 組版ページ\""), std::string::npos);
  EXPECT_NE(dump.find("SETMAPMODE HIMETRIC\nSETBKMODE TRANSPARENT\nSELECTOBJECT WHITE_BRUSH\n"
                      "SELECTOBJECT NULL_PEN\nRECTANGLE (-423,423,20574,-29270)\n"),
            std::string::npos) << dump;
}

// Encodes a K2 colour record carrying the fill colour, outline and line type that later shapes
// use.
pagefile::RecordBytes k2(const char* page, char colour, char outline, char lineType) {
  return pagefile::encode(kumi::testing::shapeColours(page, colour, outline, lineType));
}

// The box shape takes y before x, so a corner at y 160 and x 320 lands at (1581,−581) once the
// margin is taken off.
pagefile::RecordBytes box(const char* page, int32_t y1, int32_t x1, int32_t y2, int32_t x2,
                          char fill, char lineType) {
  return pagefile::encode(kumi::testing::shape(page, 'B', y1, x1, y2, x2, fill, lineType));
}

TEST(PageMetafiles, RulesAndShapesKeepTheirStateAcrossPages) {
  RunFolder f("page_metafiles_rules");
  f.writeSettings();
  f.writeSkDat({k2("0001", '5', '2', 'B'), box("0001", 160, 320, 480, 800, '0', 'A'),
                box("0002", 160, 320, 480, 800, '1', ' ')});
  convertWithDrawing('2');
  // Rule width 3 of WINKEI.cfg, stored 30: a pen of 76, inside the frame in
  // a batch run; corners less the 67 units of margin, in 0.01 mm.
  const std::string first = dumpOf(f, "0001.emf");
  // Box corners follow (320 − 67) × 6.25 = 1581 and (800 − 67) × 6.25 = 4581 for x, and 581 and
  // 2581 for y, negated.
  EXPECT_NE(first.find("CREATEPEN #2 style=INSIDEFRAME width=76 color=rgb(255,0,0)\n"
                       "SELECTOBJECT #2\nRECTANGLE (1581,-581,4581,-2581)\n"
                       "CREATEPEN #3 style=INSIDEFRAME width=76 color=rgb(0,0,255)\n"),
            std::string::npos) << first;
  // The next page: black lines without a K2, the same pen and outline.
  const std::string second = dumpOf(f, "0002.emf");
  // Handles restart in each page metafile, so the second page's pens are numbered from #1.
  EXPECT_NE(second.find("CREATEPEN #1 style=INSIDEFRAME width=76 color=rgb(0,0,0)\n"
                        "SELECTOBJECT #1\nRECTANGLE (1581,-581,4581,-2581)\n"
                        "CREATEPEN #2 style=INSIDEFRAME width=76 color=rgb(0,0,255)\n"),
            std::string::npos) << second;
}

TEST(PageMetafiles, ALargePageCountsInTenthsOfAMillimetre) {
  RunFolder f("page_metafiles_large");
  f.writeSettings();
  // The profile's printer is 9000 pixels wide at 600 per inch: 9000 × 2540 / 600 = 38100
  // hundredths, beyond 32767, so the page is large.
  f.writeProfile(
      "[Windows]\ndevice=Wide,DRV,FILE:\n[Printer Wide]\nPHYSICALWIDTH=9000\n"
      "PHYSICALHEIGHT=7014\nPHYSICALOFFSETX=100\nPHYSICALOFFSETY=100\nLOGPIXELSX=600\n");
  f.writeSkDat({characterAt("0001", 160, 320)});
  convertWithDrawing();
  const std::string dump = dumpOf(f, "0001.emf");
  EXPECT_NE(dump.find("SETMAPMODE LOMETRIC"), std::string::npos) << dump;
  // 28 Q: H 700 hundredths / 10 × 1.03 = 72 tenths of a millimetre.
  EXPECT_NE(dump.find("height=72 width=36"), std::string::npos) << dump;
  // In tenths, (160 − 67) × 10 / 16 = 58.1 gives 58 and (320 − 67) × 10 / 16 = 158.1 gives 158.
  EXPECT_NE(dump.find("EXTTEXTOUTW (58,-158)"), std::string::npos) << dump;
}

// A 2 × 2 two-colour bitmap file.
std::string tinyBitmap() {
  // A 14-byte file header, a 40-byte info header and two 4-byte palette entries put the pixels at
  // 62. Two rows, each padded to 4 bytes, give 70 bytes in all. Planes and bit count are packed
  // into one 32-bit value.
  std::string b = "BM";
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  u32(70); u32(0); u32(62);
  u32(40); u32(2); u32(2); u32(1 | (1 << 16)); u32(0); u32(8); u32(0); u32(0); u32(0); u32(0);
  u32(0x000000); u32(0xFFFFFF);
  u32(0x40); u32(0x80);
  return b;
}

std::vector<pagefile::RecordBytes> maskPairImage(const char* page) {
  // x 1000 and y 2000 hundredths of a millimetre once the 67-unit margin is off.
  return {pagefile::encode(kumi::testing::imagePlace(page, 320 + 67, 160 + 67, '2')),
          pagefile::encode(kumi::testing::imageName(page, "logo.bmp")),
          pagefile::encode(kumi::testing::imageSize(page, 64, 96))};
}

TEST(PageMetafiles, ImagesAreDrawnAndABatchRunDeletesItsMaskPair) {
  // Both modes draw the image twice, with SRCAND and then SRCINVERT. Only mode '2' deletes
  // logo.bmp and logom.bmp afterwards.
  for (const char mode : {'2', '1'}) {
    RunFolder f(std::string("page_metafiles_images_") + mode);
    f.writeSettings();
    for (const char* name : {"logo.bmp", "logom.bmp"}) {
      // Both files of the pair hold the same bitmap. Both must exist for the image records to
      // draw.
      std::ofstream(f.dataDir() / name, std::ios::binary) << tinyBitmap();
    }
    f.writeSkDat(maskPairImage("0001"));
    convertWithDrawing(mode);
    const std::string dump = dumpOf(f, "0001.emf");
    EXPECT_NE(dump.find("STRETCHDIBITS dest=(1000,-2000,600,-400) src=(0,0,2,2) rop=SRCAND"),
              std::string::npos) << dump;
    EXPECT_NE(dump.find("STRETCHDIBITS dest=(1000,-2000,600,-400) src=(0,0,2,2) rop=SRCINVERT"),
              std::string::npos) << dump;
    const bool kept = mode != '2';
    EXPECT_EQ(std::filesystem::exists(f.dataDir() / "logo.bmp"), kept) << mode;
    EXPECT_EQ(std::filesystem::exists(f.dataDir() / "logom.bmp"), kept) << mode;
  }
}

}  // namespace
}  // namespace kumi::renderer
