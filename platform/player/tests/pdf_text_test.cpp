// Text of pages played into a PDF, read back by pdftotext (poppler-utils):
// every character drawn comes back as itself, also where the font draws two
// characters with one glyph, and where a page draws both of them.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/base/cp932.h"
#include "platform/emf/byte_io.h"
#include "platform/player/player.h"
#include "tests/emf_fixtures.h"

namespace kumi::platform::player {
namespace {

using testing::makeEmf;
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
  const std::string pdf = dir + "/text.pdf";
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(600);
    QPainter p(&writer);
    for (size_t i = 0; i < cases.size(); ++i) {
      if (i > 0) writer.newPage();
      ASSERT_TRUE(paintEmf(p, page(cases[i].face, cases[i].escapement, cases[i].text),
                           QRectF(0, 0, writer.width(), writer.height())));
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
    EXPECT_EQ(got, cases[i].expected) << cases[i].face << " " << utf8(cases[i].text);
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

}  // namespace
}  // namespace kumi::platform::player
