/*
 * Checks the report logic without touching the machine. Records are built by hand and passed
 * through pagefile::encode, and fakeMachine supplies fixed answers for image existence,
 * face-to-family mapping and glyph coverage. The same inputs drive analysePages and formatReport,
 * so each expected count and line can be traced from the records listed in the test.
 * characterBytes is tested on its own.
 */
#include "tools/lbpsend/typesetting_report.h"

#include <gtest/gtest.h>

#include "testing/records.h"

namespace kumi::tools {
namespace {

using kumi::testing::characterAt;
using kumi::testing::imageName;
using kumi::testing::imagePlace;
using kumi::testing::imageSize;
using kumi::testing::shape;
using kumi::testing::shapeColours;

// Starts from a character at position 0,0 and overrides only the code bytes, font letter, size
// code and direction. Direction 'Y' is the horizontal default; analysePages treats any other
// direction as vertical and gives it the "@" face.
pagefile::CharacterRecord character(std::string_view page, uint8_t lead, uint8_t trail,
                                    char font = 'A', uint8_t size = 'A', char direction = 'Y') {
  auto c = characterAt(page, 0, 0);
  c.code[0] = lead;
  c.code[1] = trail;
  c.fontLetter = font;
  c.sizeCode = size;
  c.direction = direction;
  return c;
}

// Services of a machine where IPAMincho shows everything but 𠮷's stand-in
// (here: "漢") and the gothic face's font is missing; images named "here.bmp"
// exist.
ReportServices fakeMachine() {
  ReportServices s;
  // Matches the whole path, because analysePages joins dataDir and the image name with no
  // separator: "/data/" + "here.bmp".
  s.imageExists = [](const std::string& path) { return path == "/data/here.bmp"; };
  s.familyOf = [](std::string_view face) {
    // Any face containing ゴシック maps to IPAGothic, and every other face, "@" forms included, maps
    // to IPAMincho.
    return std::string(face.find("ゴシック") != std::string_view::npos ? "IPAGothic" : "IPAMincho");
  };
  s.shows = [](std::string_view family, char32_t c) -> std::optional<bool> {
    // nullopt stands for a family whose font is not installed, which analysePages lists under
    // missingFonts rather than under unshown.
    if (family == "IPAGothic") return std::nullopt;
    return c != U'漢';
  };
  return s;
}

// dataDir keeps its closing "/" so that joined image paths come out as "/data/name". The tests
// expect font letter '1' to pick up this fontFaces entry.
ReportInput inputOf(std::vector<pagefile::RecordBytes> records) {
  ReportInput in;
  in.records = std::move(records);
  in.dataDir = "/data/";
  in.fontFaces[0] = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
  return in;
}

// Page 0001 has two characters, then page 0002, then page 0001 again, so its third character
// merges into the first entry and it counts 3. Only the 'B' shape counts as a rule, and only the
// image name counts as an image. Size codes 'A' and 'C' tally as 28 Q and 38 Q.
TEST(TypesettingReport, CountsPerPageAndMergesAPageMetAgain) {
  using pagefile::encode;
  const ReportInput in = inputOf({
      encode(character("0001", 0x82, 0xA0)),                       // あ, ＭＳ 明朝 28 Q
      encode(character("0001", 0x82, 0xA2, 'A', 'C')),             // い at 38 Q
      encode(shapeColours("0001", '1', '1', 'B')),
      encode(shape("0001", 'B', 0, 0, 100, 100, '1', 'N')),
      encode(shape("0001", 'm', 0, 0, 10, 0, '1', 'N')),           // a corner size: nothing drawn
      encode(imagePlace("0001", 0, 0, '0')), encode(imageName("0001", "here.bmp")),
      encode(imageSize("0001", 0, 0)),
      encode(character("0002", 0x82, 0xA4)),
      encode(character("0001", 0x82, 0xA6, 'A', 'A', 'T')),        // page 1 again, vertical
      encode(character("0002", 0x82, 0xA8, '1', 'A', 'T')),        // a settings face, vertical
  });
  const auto pages = analysePages(in, fakeMachine());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].name, "0001");
  EXPECT_EQ(pages[0].characters, 3);
  EXPECT_EQ(pages[0].rules, 1);
  EXPECT_EQ(pages[0].images, 1);
  EXPECT_TRUE(pages[0].missingImages.empty());
  EXPECT_EQ(pages[0].faces, (std::map<std::string, std::map<int, int>>{
                                {"ＭＳ 明朝", {{28, 1}, {38, 1}}}, {"@ＭＳ 明朝", {{28, 1}}}}));
  EXPECT_EQ(pages[1].name, "0002");
  EXPECT_EQ(pages[1].characters, 2);
  EXPECT_EQ(pages[1].faces, (std::map<std::string, std::map<int, int>>{
                                {"ＭＳ 明朝", {{28, 1}}}, {"@ＭＳ ゴシック", {{28, 1}}}}));
}

// Of six character records, the mark counts only under marks, leaving 5 characters. 漢 appears
// twice but is listed once. あ under font letter '1' maps to IPAGothic, so that family is reported
// as missing a font. The unconvertible FFFF code is filed under the mincho family. gone.bmp is
// counted twice as an image but listed once as missing.
TEST(TypesettingReport, NamesMissingImagesAndWhatTheFontsCannotShow) {
  using pagefile::encode;
  auto mark = character("0001", 0x81, 0x45);
  mark.style = 'X';
  auto latin = character("0001", 0, 0);
  latin.cls = 'A';
  latin.singleByte = 'Q';
  const ReportInput in = inputOf({
      encode(character("0001", 0x8A, 0xBF)),       // 漢: the mincho font lacks it here
      encode(character("0001", 0x8A, 0xBF)),       // named once
      encode(character("0001", 0x82, 0xA0, '1')),  // あ in the WINFONT face: a missing font
      encode(character("0001", 0xFF, 0xFF)),       // no character of the code page
      encode(mark), encode(latin),
      encode(imageName("0001", "gone.bmp")), encode(imageName("0001", "gone.bmp")),
  });
  const auto pages = analysePages(in, fakeMachine());
  ASSERT_EQ(pages.size(), 1u);
  const PageReport& p = pages[0];
  EXPECT_EQ(p.characters, 5);
  EXPECT_EQ(p.marks, 1);
  EXPECT_EQ(p.images, 2);
  EXPECT_EQ(p.missingImages, (std::vector<std::string>{"/data/gone.bmp"}));
  EXPECT_EQ(p.missingFonts, (std::vector<std::string>{"IPAGothic"}));
  EXPECT_EQ(p.unshown.at("IPAMincho"),
            (std::vector<std::string>{"漢 (U+6F22)", "(文字コード FFFF)"}));

  const std::string text = formatReport(pages, in, "/data/sk.dat");
  for (const char* line : {"組版情報\n", "ページファイル: /data/sk.dat\n", "レコード数: 8\n",
                           "ページ数: 1\n", "■ ページ 0001\n", "  文字数: 5\n", "  圏点の数: 1\n",
                           "  罫線数: 0\n", "  画像数: 2\n", "    ＭＳ 明朝: 28級 4字\n",
                           "    ＭＳ ゴシック: 28級 1字\n", "    /data/gone.bmp\n",
                           "    IPAGothic: フォントがインストールされていません\n",
                           "    IPAMincho: 漢 (U+6F22) (文字コード FFFF)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
}

// trailingBytes is set directly, since only formatReport reads it. With nothing missing, both list
// headings must end in なし.
TEST(TypesettingReport, APageWithNothingMissingSaysSo) {
  using pagefile::encode;
  ReportInput in = inputOf({encode(character("0003", 0x82, 0xA0))});
  in.trailingBytes = 7;
  const std::string text = formatReport(analysePages(in, fakeMachine()), in, "sk.dat");
  EXPECT_NE(text.find("  見つからない画像: なし\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  書体で表示できない文字: なし\n"), std::string::npos) << text;
  EXPECT_NE(text.find("末尾の 7 バイト"), std::string::npos) << text;
}

// Class 'A' draws its single byte. Style 'X' switches to the two code bytes.
TEST(TypesettingReport, TheSingleByteOfALatinCharacterIsWhatIsDrawn) {
  auto latin = character("0001", 0x82, 0x60);
  latin.cls = 'A';
  latin.singleByte = 'Q';
  EXPECT_EQ(characterBytes(latin), "Q");
  latin.style = 'X';  // marks draw the double-byte form
  EXPECT_EQ(characterBytes(latin), "\x82\x60");
}

}  // namespace
}  // namespace kumi::tools
