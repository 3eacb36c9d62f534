/*
 * Tests the readers of the five settings files and the loader that opens them from a stored
 * folder. Each reader takes a stream and fills its part of one RenderSettings; some report too
 * many lines by returning false. loadRenderSettings stops at the first file it cannot open, giving
 * that file's caption and logging it with the path. For a file with too many lines it logs the
 * caption and an error text, then goes on. A fixture folder holds a one-line version of every
 * file, and each test swaps in the file it needs.
 */
#include "renderer/settings/render_settings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/base/cp932.h"
#include "renderer/settings/settings_names.h"
#include "renderer/settings/tests/test_support.h"

namespace kumi::settings {
namespace {

using testing::MessageLog;
using testing::ScratchDir;

// Runs one reader on the text and returns the settings it filled, for checks that need no return
// value.
RenderSettings read(void (*reader)(std::istream&, RenderSettings&), const std::string& text) {
  std::istringstream in(text);
  RenderSettings s;
  reader(in, s);
  return s;
}

// The key lines may come in any order, and unknown keys between them are skipped; only keys 2 and
// 3 land in programDir and dataDir.
TEST(ReadWinprm, TakesKeys2And3WhereverTheyStand) {
  const std::string inOrder =
      "3,\"C:\\kumi\\data\\\"\r\n4,\"C:\\app\\client.exe\"\r\n5,\"\"\r\n1,\"\"\r\n"
      "2,\"C:\\kumi\\\"\r\n7,\"\"\r\n6,\"\"\r\n8,\"\"\r\n";
  const std::string swapped = "2,\"C:\\kumi\\\"\r\n3,\"C:\\kumi\\data\\\"\r\n";
  for (const std::string& text : {inOrder, swapped}) {
    const RenderSettings s = read(readWinprm, text);
    EXPECT_EQ(s.programDir, "C:\\kumi\\");
    EXPECT_EQ(s.dataDir, "C:\\kumi\\data\\");
  }
  // A later line with the same key wins; a key line too short is an empty value.
  EXPECT_EQ(read(readWinprm, "3,\"a\\\"\r\n3,\"b\\\"\r\n").dataDir, "b\\");
  EXPECT_EQ(read(readWinprm, "3,\"a\\\"\r\n3\r\n").dataDir, "");
  // A folder written without its closing separator gets one: names join onto it.
  const RenderSettings open = read(readWinprm, "2,\"C:\\kumi\"\r\n3,\"C:\\kumi\\data\"\r\n");
  EXPECT_EQ(open.programDir, "C:\\kumi\\");
  EXPECT_EQ(open.dataDir, "C:\\kumi\\data\\");
}

// The flag is the character just after the opening quote of the first line: an empty quoted value
// gives the closing quote, a bare line ending gives '\0', an empty file leaves '0', and later
// lines are ignored.
TEST(ReadWinctl, TakesColumnOneOfTheFirstLine) {
  struct Case { const char* text; char flag; } cases[] = {
      {"", '0'}, {"\"1\"\r\n", '1'}, {"\"0\"\r\n", '0'}, {"\"9\"\r\n", '9'},
      {"\"\"\r\n", '"'}, {"\r\n", '\0'}, {"\"1\"\r\n\"0\"\r\n", '1'},
  };
  for (const Case& c : cases) EXPECT_EQ(read(readWinctl, c.text).directPrint, c.flag) << c.text;
}

// The face is everything after the six characters "Fn"," up to the closing quote, or to the line's
// end when there is none; a slot with no line stays empty.
TEST(ReadWinfont, TakesTheFaceFromColumnSix) {
  const std::string mincho = *platform::utf8ToCp932("ＭＳ 明朝");
  std::istringstream in("\"F1\",\"" + mincho + "\"\r\n\"F2\",\"\"\r\n\"F3\",\"Unclosed\r\n");
  RenderSettings s;
  EXPECT_TRUE(readWinfont(in, s));
  EXPECT_EQ(s.fontFaces[0], mincho);
  EXPECT_EQ(s.fontFaces[1], "");
  EXPECT_EQ(s.fontFaces[2], "Unclosed");
  EXPECT_EQ(s.fontFaces[3], "");
}

// A tenth line makes the reader return false, but the nine faces before it are kept.
TEST(ReadWinfont, ATenthLineStopsTheReadingAndKeepsNineFaces) {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += "\"F" + std::to_string(i) + "\",\"face" + std::to_string(i) + "\"\r\n";
  std::istringstream in(text);
  RenderSettings s;
  EXPECT_FALSE(readWinfont(in, s));
  EXPECT_EQ(s.fontFaces[8], "face9");
}

// Each colour line holds three hex pairs after the quote, read as blue, green, red; for "zz1g2h",
// red is "2h" = 2 × 16 + 0 = 32 and green is "1g" = 16.
TEST(ColourFromLine, ReadsBlueGreenRedPairs) {
  struct Case { const char* line; Rgb rgb; } cases[] = {
      {"\"00ff80\"", {128, 255, 0}},   // lower-case digits count
      {"\"FF0000\"", {0, 0, 255}},     // the first pair is blue
      {"\"0A0B0C\"", {12, 11, 10}},
      {"\"zz1g2h\"", {2 * 16, 1 * 16, 0}},  // other characters count 0
      {"\"12\"", {0, 0, 1 * 16 + 2}},  // short line: the quote and what is missing count 0
      {"", {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(colourFromLine(c.line), c.rgb) << c.line;
}

TEST(ReadWincolor, AnEighthLineIsTooMany) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "\"0000" + std::to_string(i + 1) + "0\"\r\n";
  std::istringstream in(text);
  RenderSettings s;
  EXPECT_FALSE(readWincolor(in, s));
  EXPECT_EQ(s.userColors[6], (Rgb{0x70, 0, 0}));
}

// Leading spaces and one sign are taken, reading stops at the first non-digit, no digits give 0,
// and values past the 32-bit range saturate at its ends.
TEST(LeadingInteger, ReadsLikeTheCLibrary) {
  struct Case { const char* text; int32_t value; } cases[] = {
      {"3", 3}, {"  42\"", 42}, {"-7", -7}, {"+5x", 5}, {"abc", 0}, {"", 0}, {"- 3", 0},
      {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
}

// The first eight lines are rule widths and the ninth is twipsPerPixel; a width that is not a
// number, or is empty, is 0.
TEST(ReadWinkei, StoresWidthsTimesTenOnTheStandardPage) {
  const std::string text = "\"3\"\r\n\"abc\"\r\n\"\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"300000000\"\r\n\"15\"\r\n";
  RenderSettings standard, large;
  std::istringstream a(text), b(text);
  EXPECT_TRUE(readWinkei(a, PageMode::Standard, standard));
  EXPECT_TRUE(readWinkei(b, PageMode::Large, large));
  // A standard page multiplies by ten and saturates: 300000000 × 10 passes the 32-bit maximum, so
  // the stored value is 2147483647.
  EXPECT_EQ(standard.ruleWidths, (std::array<int32_t, 8>{30, 0, 0, 40, 50, 60, 70, 2147483647}));
  EXPECT_EQ(large.ruleWidths, (std::array<int32_t, 8>{3, 0, 0, 4, 5, 6, 7, 300000000}));
  EXPECT_EQ(standard.twipsPerPixel, 15);
  EXPECT_EQ(large.twipsPerPixel, 15);

  // A tenth line is an error, but the ninth has already set twipsPerPixel to 15.
  std::istringstream tooLong(text + "\"1\"\r\n");
  RenderSettings s;
  EXPECT_FALSE(readWinkei(tooLong, PageMode::Standard, s));
  EXPECT_EQ(s.twipsPerPixel, 15);
}

// Writes the smallest valid set of five files; WINKEI holds only the first width, so a standard
// load gives ruleWidths[0] = 2 × 10 = 20.
class LoadRenderSettings : public ::testing::Test {
 protected:
  LoadRenderSettings() : dir_("load_render_settings") {
    dir_.write("WINPRM.cfg", "3,\"/data/\"\r\n2,\"/prog/\"\r\n");
    dir_.write("WINCTL.cfg", "\"1\"\r\n");
    dir_.write("WINFONT.cfg", "\"F1\",\"A\"\r\n");
    dir_.write("WINCOLOR.cfg", "\"ff0000\"\r\n");
    dir_.write("WINKEI.cfg", "\"2\"\r\n");
  }
  ScratchDir dir_;
  MessageLog log_;
};

TEST_F(LoadRenderSettings, FillsEverythingWithoutAMessage) {
  RenderSettings s;
  EXPECT_TRUE(loadRenderSettings(PageMode::Standard, s, dir_.stored()).ok);
  EXPECT_EQ(s.dataDir, "/data/");
  EXPECT_EQ(s.programDir, "/prog/");
  EXPECT_EQ(s.directPrint, '1');
  EXPECT_EQ(s.fontFaces[0], "A");
  EXPECT_EQ(s.userColors[0], (Rgb{0, 0, 255}));
  EXPECT_EQ(s.ruleWidths[0], 20);
  EXPECT_EQ(log_.text(), "");
}

// Each file in turn is replaced by nothing, a folder or an idle pipe, and every case must fail
// with that file's upper-case caption.
TEST_F(LoadRenderSettings, AMissingFileStopsTheLoadWithItsCaption) {
  struct Case { const char* file; const char* caption; } cases[] = {
      {"WINPRM.cfg", "WINPRM.CFG"}, {"WINCTL.cfg", "WINCTL.CFG"}, {"WINFONT.cfg", "WINFONT.CFG"},
      {"WINCOLOR.cfg", "WINCOLOR.CFG"}, {"WINKEI.cfg", "WINKEI.CFG"},
  };
  for (const Case& c : cases) {
    const std::string saved = dir_.read(c.file);
    // Missing, a folder in the file's place (which opens here and reads as
    // empty) or a named pipe (whose opening would wait for a writer).
    for (const char* instead : {"nothing", "a folder", "a pipe"}) {
      std::filesystem::remove(dir_.path() / c.file);
      if (instead == std::string("a folder")) std::filesystem::create_directory(dir_.path() / c.file);
      std::optional<testing::IdlePipe> pipe;
      if (instead == std::string("a pipe")) pipe.emplace(dir_.path() / c.file);
      // The log file is removed first so its text holds only this case's message.
      std::remove(log_.path().c_str());
      RenderSettings s;
      const LoadResult r = loadRenderSettings(PageMode::Standard, s, dir_.stored());
      EXPECT_FALSE(r.ok) << c.file << " as " << instead;
      EXPECT_EQ(r.failedCaption, c.caption);
      // The message contains a literal backslash-n, not a line break, between the text and the
      // full path.
      EXPECT_EQ(log_.text(), std::string(c.caption) + "\tパスが見つかりません。\\n" +
                                 (dir_.path() / c.file).string() + "\n")
          << instead;
      // The pipe is closed before its entry is removed, so the next case starts from an empty
      // name.
      pipe.reset();
      std::filesystem::remove(dir_.path() / c.file);
    }
    std::filesystem::remove(dir_.path() / c.file);
    // The original contents are written back so the next file's cases load everything else.
    dir_.write(c.file, saved);
  }
}

// Ten font lines, eight colour lines and ten rule lines are each one too many; each file is logged
// once, the load still succeeds, and the ninth rule line's "1" sets twipsPerPixel.
TEST_F(LoadRenderSettings, TooManyLinesAreReportedOnceAndTheLoadGoesOn) {
  std::string fonts, colours, rules;
  for (int i = 0; i < 10; ++i) fonts += "\"F1\",\"x\"\r\n";
  for (int i = 0; i < 8; ++i) colours += "\"000000\"\r\n";
  for (int i = 0; i < 10; ++i) rules += "\"1\"\r\n";
  dir_.write("WINFONT.cfg", fonts);
  dir_.write("WINCOLOR.cfg", colours);
  dir_.write("WINKEI.cfg", rules);
  RenderSettings s;
  EXPECT_TRUE(loadRenderSettings(PageMode::Large, s, dir_.stored()).ok);
  EXPECT_EQ(log_.text(),
            "WINFONT.CFG\t外部フォントセットエラー\n"
            "WINCOLOR.CFG\tフォントカラーセットエラー\n"
            "WINKEI.CFG\t罫線の太さセットエラー\n");
  EXPECT_EQ(s.fontFaces[8], "x");
  EXPECT_EQ(s.twipsPerPixel, 1);
}

// Only the case of the file name changes on disk; the loader must still find it.
TEST_F(LoadRenderSettings, FindsAFileWhateverTheCaseOfItsName) {
  std::filesystem::rename(dir_.path() / "WINPRM.cfg", dir_.path() / "winprm.cfg");
  RenderSettings s;
  EXPECT_TRUE(loadRenderSettings(PageMode::Standard, s, dir_.stored()).ok);
  EXPECT_EQ(s.dataDir, "/data/");
}

}  // namespace
}  // namespace kumi::settings

namespace kumi::settings {
namespace {

// The stored path has a drive prefix, backslashes and CP932 bytes. openablePath drops the prefix,
// turns separators into slashes and converts the name to UTF-8. settingsFilePath also matches a
// lower-case file name to the one on disk.
TEST(OpenablePath, ACp932FolderNameBecomesTheUtf8NameOnDisk) {
  testing::ScratchDir dir("openable_path");
  // 表 is 0x95 0x5C in CP932: its second byte must not be taken for a separator.
  std::filesystem::create_directory(dir.path() / "表");
  std::ofstream(dir.path() / "表" / "WINCTL.cfg") << "\"1\"\r\n";
  std::string stored = "C:" + dir.path().string() + "\\" + *platform::utf8ToCp932("表") + "\\";
  EXPECT_EQ(openablePath(stored), (dir.path() / "表").string() + "/");
  EXPECT_EQ(settingsFilePath(stored, "winctl.cfg"), (dir.path() / "表" / "WINCTL.cfg").string());
}

}  // namespace
}  // namespace kumi::settings
