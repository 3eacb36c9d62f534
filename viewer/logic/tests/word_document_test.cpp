/*
 * Tests the pieces that put a page into a word processor. base64 encodes the picture,
 * pictureSizeInDocument fits it to the text area, and writerDocument wraps both in a flat
 * OpenDocument text file. wordProcessorCommand builds the line that opens that file, and
 * findWordProcessor searches a colon-separated folder list for Writer's own starter.
 */
#include "viewer/logic/word_document.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "viewer/logic/tests/test_support.h"

namespace kumi::viewer {
namespace {

using testing::ScratchDir;

TEST(Base64, EncodesEveryTailLength) {
  EXPECT_EQ(base64(""), "");
  EXPECT_EQ(base64("f"), "Zg==");
  EXPECT_EQ(base64("fo"), "Zm8=");
  EXPECT_EQ(base64("foo"), "Zm9v");
  // Four bytes leave one byte over, which is padded with "==".
  EXPECT_EQ(base64("foob"), "Zm9vYg==");
  // The length-taking constructor is needed to keep the zero byte inside the string.
  EXPECT_EQ(base64(std::string("\xff\x00\x80", 3)), "/wCA");
}

TEST(WordDocument, APageShrinksToTheTextAreaKeepingItsShape) {
  const SizeD a4 = pictureSizeInDocument({210, 297});
  EXPECT_DOUBLE_EQ(a4.width, 170);
  // Width is limited to 170 mm, and height keeps the same ratio: 297 × 170 / 210 = 240.43.
  EXPECT_DOUBLE_EQ(a4.height, 297 * 170.0 / 210);
  EXPECT_EQ(pictureSizeInDocument({100, 50}), (SizeD{100, 50}));  // never enlarged
  // Height is limited to 257 mm: 257 / 514 halves both sides.
  EXPECT_EQ(pictureSizeInDocument({100, 514}), (SizeD{50, 257}));
  EXPECT_EQ(pictureSizeInDocument({0, 10}), (SizeD{0, 0}));
}

TEST(WordDocument, HoldsThePictureAtItsSize) {
  const std::string doc = writerDocument("PNG!", {170, 240.43});
  EXPECT_EQ(doc.rfind("<?xml", 0), 0u);
  EXPECT_NE(doc.find("office:mimetype=\"application/vnd.oasis.opendocument.text\""), std::string::npos);
  EXPECT_NE(doc.find("svg:width=\"170.00mm\" svg:height=\"240.43mm\""), std::string::npos);
  // "PNG!" encodes to "UE5HIQ==".
  EXPECT_NE(doc.find("<office:binary-data>UE5HIQ==</office:binary-data>"), std::string::npos);
}

TEST(WordDocument, TheCommandOpensTheFileAsANewDocument) {
  const Command c = wordProcessorCommand("/usr/bin/lowriter", "/tmp/p.fodt", "/prog/");
  EXPECT_EQ(c.text(), "/usr/bin/lowriter --writer -n /tmp/p.fodt");
  EXPECT_EQ(c.folder, "/prog/");
}

TEST(WordProcessor, WritersOwnStarterOnThePath) {
  ScratchDir dir("wordpath");
  auto program = [&](const std::string& sub, const std::string& name) {
    const std::string folder = dir.path().string() + "/" + sub;
    ::mkdir(folder.c_str(), 0755);
    const std::string file = folder + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), 0755);
    return file;
  };
  // Folder a is listed first but, through each check, never holds an executable lowriter, so only
  // b's can be found.
  const std::string a = dir.path().string() + "/a", b = dir.path().string() + "/b";
  EXPECT_EQ(findWordProcessor(a + ":" + b), std::nullopt);
  // The suite without Writer (as with only its drawing program) is no word processor.
  program("a", "soffice");
  program("a", "libreoffice");
  EXPECT_EQ(findWordProcessor(a + ":" + b), std::nullopt);
  // A lowriter that is not executable is passed over.
  std::ofstream(dir.path().string() + "/a/lowriter") << "not executable";
  EXPECT_EQ(findWordProcessor(a + ":" + b), std::nullopt);
  const std::string writer = program("b", "lowriter");
  EXPECT_EQ(findWordProcessor(a + ":" + b), writer);
}

}  // namespace
}  // namespace kumi::viewer
