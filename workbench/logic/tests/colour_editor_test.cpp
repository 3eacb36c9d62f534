/*
 * Tests for the colour editor. The free helpers turn BBGGRR hex text into Rgb and back, and
 * irochg1 and irochg2 give the value a hex digit has in the high and low half of a byte. A
 * ColourEditor opened on a fixture folder reads WINCOLOR.cfg, takes a chosen colour and saves it,
 * and the save is checked both in that file and in the client snapshot. colourRows is pinned to
 * its fixed table of rows.
 */
#include "workbench/logic/colour_editor.h"

#include <gtest/gtest.h>

#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

using testing::EditorFolder;
using testing::linesOf;

TEST(ColourEditor, ATextPaintsItsColour) {
  // Each case pairs stored text with the colour it paints. For example, "zz1g2G" is read as the
  // pairs zz, 1g and 2G; with every non-hex character counting 0 this gives BB=0x00, GG=0x10 and
  // RR=0x20, so Rgb{32,16,0}. Only the first six characters of "0080FFEXTRA" are read.
  const std::pair<const char*, Rgb> cases[] = {
      {"0000FF", {255, 0, 0}},     // BBGGRR: pure red
      {"FF0000", {0, 0, 255}},     // pure blue
      {"00ff00", {0, 255, 0}},     // lower case counts
      {"00FF00", {0, 255, 0}},
      {"80", {0, 0, 128}},         // missing characters count 0
      {"", {0, 0, 0}},
      {"zz1g2G", {32, 16, 0}},     // other characters count 0
      {"0080FFEXTRA", {255, 128, 0}},
  };
  for (const auto& [text, rgb] : cases) EXPECT_EQ(colourOfText(text), rgb) << text;
}

TEST(ColourEditor, DigitValues) {
  // irochg1 weights a digit by 16, so 'F' gives 15*16 = 240, while irochg2 takes the digit's own
  // value; 'G' is no hex digit and counts 0.
  EXPECT_EQ(irochg1('F'), 240);
  EXPECT_EQ(irochg1('a'), 160);
  EXPECT_EQ(irochg1('9'), 144);
  EXPECT_EQ(irochg2('f'), 15);
  EXPECT_EQ(irochg2('G'), 0);
}

TEST(ColourEditor, AChosenColourIsStoredAsUpperCaseBBGGRR) {
  EXPECT_EQ(textOfColour({255, 0, 0}), "0000FF");
  // The bytes are written in reverse order and in upper case: {0x12,0xab,0x05} becomes "05", "AB",
  // "12".
  EXPECT_EQ(textOfColour({0x12, 0xab, 0x05}), "05AB12");
  EXPECT_EQ(textOfColour({0, 0, 0}), "000000");
}

TEST(ColourEditor, SavingWritesSevenLinesAndTheSnapshot) {
  EditorFolder f("colour_save");
  f.writeSettings();
  // The file holds only two lines, so the save below must pad it to seven, writing empty quoted
  // values.
  f.write("WINCOLOR.cfg", "\"00ff00\"\r\n\"1\"\r\n");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  ColourEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  EXPECT_EQ(editor.colour(1), (Rgb{0, 255, 0}));
  EXPECT_EQ(editor.text(2), "1");
  // Row 3 gets red, stored as "0000FF"; rows 1 and 2 keep their text as it was read, including the
  // lower case "00ff00".
  editor.choose(3, {255, 0, 0});
  const SaveOutcome out = editor.save();
  ASSERT_TRUE(out.saved()) << out.message;
  EXPECT_EQ(linesOf(f.read("WINCOLOR.cfg")),
            (std::vector<std::string>{"\"00ff00\"", "\"1\"", "\"0000FF\"", "\"\"", "\"\"", "\"\"", "\"\""}));
  const auto snapshot = linesOf(f.snapshot());
  // The snapshot has 34 lines, and index 29 holds colour row 3, so the colour rows begin at index
  // 27.
  ASSERT_EQ(snapshot.size(), 34u);
  EXPECT_EQ(snapshot[29], "\"0000FF\"");
}

TEST(ColourEditor, TheRowsAndTheirFixedColours) {
  const auto& rows = colourRows();
  // These rows index from 0, whereas colour(), text() and choose() take numbers that start at 1.
  EXPECT_EQ(rows[3].name, "シアン");
  EXPECT_EQ(rows[3].colour, (Rgb{0, 255, 255}));
  EXPECT_EQ(rows[8].colour, (Rgb{192, 192, 192}));
  EXPECT_EQ(rows[9].firstCode, "（Ａ）");
  EXPECT_EQ(rows[9].secondCode, "（１０）");
  EXPECT_EQ(rows[14].swatch, "Picture15");
  EXPECT_EQ(rows[15].button, "Command9");
}

}  // namespace
}  // namespace kumi::workbench
