// Pages played into a PDF, by the toolkit's writer and by our own, read back
// by poppler-utils: every character drawn comes back as itself (pdftotext),
// also where the font draws two characters with one glyph, and where a page
// draws both of them; and our PDF shows what the player paints (pdftoppm).
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QImage>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/base/cp932.h"
#include "platform/emf/byte_io.h"
#include "platform/pdf/pdf_document.h"
#include "platform/player/font_book.h"
#include "platform/player/pdf_canvas.h"
#include "platform/player/player.h"
#include "tests/emf_fixtures.h"

namespace kumi::platform::player {
namespace {

using testing::makeEmf;

std::string sj(const char* utf8) { return *utf8ToCp932(utf8); }
using testing::withBeforeEof;

// An EMR_EXTTEXTOUTW of UTF-16 text as it stands (the writer would take
// code page 932, which has no wave dash U+301C), one advance per unit.
std::vector<uint8_t> textRecord(int32_t x, int32_t y, const std::u16string& text, int32_t advance) {
  const uint32_t n = uint32_t(text.size()), textBytes = (2 * n + 3) & ~3u;
  std::vector<uint8_t> r;
  for (uint32_t v : {84u, 76 + textBytes + 4 * n, 0u, 0u, ~0u, ~0u, 1u, 0u, 0u}) writeU32LE(r, v);
  for (uint32_t v : {uint32_t(x), uint32_t(y), n, 76u, 0u, 0u, 0u, ~0u, ~0u, 76 + textBytes}) {
    writeU32LE(r, v);
  }
  for (char16_t c : text) r.push_back(uint8_t(c)), r.push_back(uint8_t(c >> 8));
  r.resize(76 + textBytes);
  for (uint32_t i = 0; i < n; ++i) writeU32LE(r, uint32_t(advance));
  return r;
}

std::vector<uint8_t> page(const char* face, int32_t escapement, const std::u16string& text) {
  auto emf = makeEmf([&](EmfWriter& w) {
    w.setMapMode(MapMode::HiMetric);
    w.setBkMode(BkMode::Transparent);
    LogFont f;
    f.height = 500;
    f.width = 250;
    f.escapement = f.orientation = escapement;
    f.faceName = face;
    w.selectObject(w.createFont(f));
  });
  return withBeforeEof(emf, textRecord(escapement != 0 ? 1500 : 1000, -1000, text, 500));
}

struct TextCase {
  const char* face;
  int32_t escapement;
  std::u16string text;
  std::string expected;  // UTF-8, as pdftotext gives it without blanks
};

std::string utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Our PDF of the pages, each on an A4 page at 600 dots an inch, the
// metafile's frame filling it, as the toolkit's writer is used above.
bool writeOurPdf(const std::string& path, const std::vector<std::vector<uint8_t>>& pages,
                 double widthPt = 595, double heightPt = 842) {
  pdf::PdfDocument doc;
  if (!doc.open(path, {"test", "test"})) return false;
  for (const auto& emf : pages) {
    doc.beginPage(widthPt, heightPt);
    const QRectF target(0, 0, std::round(widthPt * 600 / 72), std::round(heightPt * 600 / 72));
    if (!playEmfOnPdfPage(doc, emf, 600, heightPt, target)) return false;
    doc.endPage();
  }
  return doc.finish();
}

TEST(PdfText, EveryGlyphReadsBackAsTheCharacterDrawn) {
  ASSERT_EQ(std::system("pdftotext -v > /dev/null 2>&1"), 0)
      << "pdftotext is missing (apt-get install poppler-utils)";
  const std::vector<TextCase> cases{
      {"ＭＳ 明朝", 0, u"大中小", "大中小"},
      // What code page 932 gives for 0x8160, 0x815C, 0x818F.
      {"ＭＳ 明朝", 0, u"～―￥", "～―￥"},
      // Each pair shares one glyph of IPAMincho; a page draws both.
      {"ＭＳ 明朝", 0, u"〜～", "〜～"},
      {"ＭＳ 明朝", 0, u"—―", "—―"},
      {"ＭＳ 明朝", 0, u"¥￥¢￠·･", "¥￥¢￠·･"},
      {"ＭＳ ゴシック", 0, u"大～〜―", "大～〜―"},
      // Vertical forms read back as the characters themselves.
      {"@ＭＳ 明朝", 900, u"縦「ー」、", "縦「ー」、"},
  };
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("kumi_pdf_text_" + std::to_string(::getpid())))
                              .string();
  std::filesystem::create_directories(dir);
  std::vector<std::vector<uint8_t>> pages;
  for (const TextCase& c : cases) pages.push_back(page(c.face, c.escapement, c.text));
  for (const bool ours : {false, true}) {
    const std::string pdf = dir + (ours ? "/ours.pdf" : "/toolkit.pdf");
    if (ours) {
      ASSERT_TRUE(writeOurPdf(pdf, pages));
    } else {
      QPdfWriter writer(QString::fromStdString(pdf));
      writer.setResolution(600);
      QPainter p(&writer);
      for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        ASSERT_TRUE(paintEmf(p, pages[i], QRectF(0, 0, writer.width(), writer.height())));
      }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::string txt = dir + "/page.txt";
      const std::string cmd = "pdftotext -f " + std::to_string(i + 1) + " -l " + std::to_string(i + 1) +
                              " " + pdf + " " + txt;
      ASSERT_EQ(std::system(cmd.c_str()), 0);
      std::string got;
      if (FILE* f = std::fopen(txt.c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) {
          if (c != ' ' && c != '\n' && c != '\f') got += char(c);
        }
        std::fclose(f);
      }
      EXPECT_EQ(got, cases[i].expected)
          << (ours ? "our writer: " : "toolkit: ") << cases[i].face << " " << utf8(cases[i].text);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(PdfText, CharactersSharingAGlyphDrawAlike) {
  // Each pair shares one glyph of the IPA fonts; on pixels both draw with
  // it (the PDF names each with a glyph of its own).
  auto image = [](const char* face, int32_t escapement, char16_t c) {
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    EXPECT_TRUE(paintEmf(p, page(face, escapement, std::u16string(1, c)), QRectF(0, 0, 1000, 1000)));
    return img;
  };
  for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック", "@ＭＳ 明朝"}) {
    const int32_t esc = face[0] == '@' ? 900 : 0;
    for (auto [a, b] : {std::pair{u'〜', u'～'}, std::pair{u'—', u'―'}, std::pair{u'¢', u'￠'}}) {
      const QImage first = image(face, esc, a);
      EXPECT_NE(first, image(face, esc, u' ')) << face << " " << utf8(std::u16string(1, a));
      EXPECT_EQ(first, image(face, esc, b)) << face << " " << utf8(std::u16string(1, b));
    }
  }
}


// A 4 × 4 picture of 24-bit pixels, bottom row first, as a DIB carries it.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> smallDib() {
  std::vector<uint8_t> info;
  for (uint32_t v : {40u, 4u, 4u}) writeU32LE(info, v);
  info.push_back(1), info.push_back(0), info.push_back(24), info.push_back(0);  // planes, bits
  for (int i = 0; i < 6; ++i) writeU32LE(info, 0);
  std::vector<uint8_t> bits;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool dark = (x + y) % 2 == 0;
      bits.push_back(dark ? 0x80 : 0xFF), bits.push_back(dark ? 0x00 : 0xFF), bits.push_back(dark ? 0x00 : 0xFF);
    }
  }
  return {info, bits};
}

TEST(PdfDrawing, OurPdfShowsWhatThePlayerPaints) {
  ASSERT_EQ(std::system("pdftoppm -v > /dev/null 2>&1"), 0)
      << "pdftoppm is missing (apt-get install poppler-utils)";
  // A page of four inches square: 288 points, 2,400 dots of the PDF's
  // device. It is compared at that resolution, where hatch cells and
  // one-dot pens are the same pixels on both.
  EmfWriter w(testing::kTestDevice, Rect{0, 0, 10160, 10160}, "test");
  w.setMapMode(MapMode::HiMetric);
  // A frame of thick lines, a dashed diagonal, a hatched and a filled shape.
  LogPen thick;
  thick.width = 80;
  thick.color = 0x0000C0;
  w.selectObject(w.createPen(thick));
  w.selectObject(w.createBrush({BrushStyle::Null, 0, HatchStyle::Horizontal}));
  w.rectangle({500, -500, 9660, -9660});
  LogPen dashed;
  dashed.style = PenStyle::Dash;
  w.selectObject(w.createPen(dashed));
  w.moveTo({600, -600});
  w.lineTo({9500, -9500});
  w.selectObject(w.createBrush({BrushStyle::Hatched, 0x008000, HatchStyle::Cross}));
  w.ellipse({1000, -1000, 4000, -4000});
  w.selectObject(w.createBrush({BrushStyle::Solid, 0xC08000, HatchStyle::Horizontal}));
  const Point star[] = {{6000, -1000}, {9000, -1000}, {6500, -4000}, {7500, -500}, {8500, -4000}};
  w.setPolyFillMode(PolyFillMode::Winding);
  w.polygon(star);
  // Text: opaque on a coloured ground, and emboldened.
  LogFont f;
  f.height = 600;
  f.width = 300;
  f.faceName = "ＭＳ 明朝";
  w.selectObject(w.createFont(f));
  w.setBkMode(BkMode::Opaque);
  w.setBkColor(0xA0E0FF);
  w.setTextColor(0x800000);
  const int32_t dx[] = {600, 600, 600, 600};
  w.extTextOut({1000, -5000}, 0, nullptr, sj("組版見本"), dx);
  f.weight = 800;
  w.selectObject(w.createFont(f));
  w.setBkMode(BkMode::Transparent);
  w.extTextOut({1000, -6000}, 0, nullptr, sj("組版見本"), dx);
  // A picture, and a shape seen only through a clip.
  const auto [info, bits] = smallDib();
  w.stretchDIBits({6000, -5000, 2500, -2500}, {0, 0, 4, 4}, info, bits, DibUsage::RgbColors,
                  RasterOp::SrcCopy);
  w.beginPath();
  w.rectangle({1000, -7000, 3000, -9000});
  w.endPath();
  w.selectClipPath(RegionMode::Copy);
  w.selectObject(w.createBrush({BrushStyle::Solid, 0x0000FF, HatchStyle::Horizontal}));
  w.ellipse({500, -6500, 5000, -9500});
  const std::vector<uint8_t> emf = w.finish();

  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("kumi_pdf_drawing_" + std::to_string(::getpid())))
                              .string();
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(writeOurPdf(dir + "/page.pdf", {emf}, 288, 288));
  ASSERT_EQ(std::system(("pdftoppm -r 600 -png -singlefile " + dir + "/page.pdf " + dir + "/page").c_str()), 0);
  const QImage pdf = QImage(QString::fromStdString(dir + "/page.png")).convertToFormat(QImage::Format_RGB32);
  if (std::getenv("KUMI_KEEP_PDF_DRAWING") == nullptr) std::filesystem::remove_all(dir);
  ASSERT_EQ(pdf.size(), QSize(2400, 2400));
  QImage painted(2400, 2400, QImage::Format_RGB32);
  painted.fill(Qt::white);
  {
    QPainter p(&painted);
    ASSERT_TRUE(paintEmf(p, emf, QRectF(0, 0, 2400, 2400), {true}));
  }
  if (std::getenv("KUMI_KEEP_PDF_DRAWING") != nullptr) painted.save(QString::fromStdString(dir + "/painted.png"));
  // Pixels apart by more than a third of the scale, per region: the two
  // rasterisers smooth edges differently, nothing more may differ.
  auto apart = [&](QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb a = pdf.pixel(x, y), b = painted.pixel(x, y);
        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        n += d > 85 ? 1 : 0;
      }
    }
    return n;
  };
  auto ink = [](const QImage& img, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(img.pixel(x, y)) < 200 ? 1 : 0;
    }
    return n;
  };
  struct Region {
    const char* what;
    QRect box;
  };
  const Region regions[] = {
      {"hatched ellipse", QRect(240, 240, 720, 720)}, {"star", QRect(1440, 120, 720, 840)},
      {"opaque text", QRect(240, 1040, 1000, 200)},   {"bold text", QRect(240, 1280, 1000, 200)},
      {"picture", QRect(1440, 1200, 600, 600)},       {"clipped ellipse", QRect(120, 1560, 1200, 840)},
  };
  for (const Region& r : regions) {
    EXPECT_GT(ink(pdf, r.box), r.box.width() * r.box.height() / 40) << r.what << ": nothing drawn";
    EXPECT_LT(apart(r.box), r.box.width() * r.box.height() / 100) << r.what;
  }
  EXPECT_LT(apart(QRect(0, 0, 2400, 2400)), 2400 * 2400 / 100);
  // The clip holds: the ellipse shows only inside its rectangle.
  EXPECT_EQ(ink(pdf, QRect(140, 1600, 80, 600)), 0);
}

TEST(PdfDrawing, ARasterPatchIsTakenOnlyFromThePage) {
  // A picture ANDed onto the page, most of it far below and right of it:
  // the patch of the page asked for is the part on the page.
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("kumi_pdf_patch_" + std::to_string(::getpid())))
                              .string();
  std::filesystem::create_directories(dir);
  pdf::PdfDocument doc;
  ASSERT_TRUE(doc.open(dir + "/patch.pdf", {"t", "t"}));
  doc.beginPage(72, 72);  // an inch: 600 × 600 dots
  std::vector<QRect> asked;
  {
    PdfCanvas canvas(doc, defaultFontBook(), 600, 72);
    canvas.setRasterPrefix([&](const QRect& area, size_t) {
      asked.push_back(area);
      QImage patch(1, 1, QImage::Format_RGB32);  // scaled onto the area
      patch.fill(Qt::white);
      return patch;
    });
    RgbaImage img;
    img.width = img.height = 2;
    img.pixels.assign(4, 0xFF000000u);
    canvas.drawImage(img, Affine::scaling(50000, 50000).then(Affine::translation(500, 400)), 0, 0, 2, 2,
                     RasterOp::SrcAnd);
  }
  doc.endPage();
  EXPECT_TRUE(doc.finish());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QRect(500, 400, 100, 200));
}

}  // namespace
}  // namespace kumi::platform::player
