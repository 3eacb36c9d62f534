/*
 * Tests RuleWidthEditor over a folder of settings files. It opens WINKEI.cfg, shows each row's
 * width, edits widths as text, and saves them together with a ninth value taken from the screen.
 * The pure rulePreview function is also tested; it turns a typed width into the pen and line
 * position the preview draws. Saving must keep the texts exactly as typed, must update the
 * snapshot too, and must refuse a width that does not start with a positive number, leaving the
 * file alone.
 */
#include "workbench/logic/rule_width_editor.h"

#include <gtest/gtest.h>

#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

using testing::EditorFolder;
using testing::linesOf;

TEST(RuleWidthEditor, AnEmptyWidthShowsItsRowNumber) {
  EditorFolder f("rule_empty");
  f.writeSettings();
  // The fourth width is empty and rows 6 to 8 are missing from the file.
  f.write("WINKEI.cfg", "\"10\"\r\n\"20\"\r\n\"30\"\r\n\"\"\r\n\"2.5\"\r\n");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  RuleWidthEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  const char* expected[] = {"10", "20", "30", "4", "2.5", "6", "7", "8"};
  // Both the empty row and the missing rows show their own row number (for example row 4 shows
  // "4").
  for (size_t row = 1; row <= 8; ++row) EXPECT_EQ(editor.width(row), expected[row - 1]) << row;
}

TEST(RuleWidthEditor, ThePreviewLineOfEachWidth) {
  struct Case {
    const char* text;
    bool drawn;
    int pen;
    double y;  // in a box 1000 twips wide, 300 high
  } cases[] = {
      {"2.5", true, 2, 148.75},  // half-way to even
      {"3.5", true, 4, 148.25},
      {"3", true, 3, 148.5},
      {"  7mm", true, 7, 146.5},  // blanks skipped, the number ends at "m"
      {"0.3", true, 1, 149.85},  // a pen needs a pixel
      {"1.2.3", true, 1, 149.4},
      {"5000", true, 1000, -2350},  // the pen stops at what a box could show
      {"0", false, 0, 0},
      {"-2", false, 0, 0},
      {"abc", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    const RulePreview p = rulePreview(c.text, 1000, 300);
    EXPECT_EQ(p.drawn, c.drawn) << c.text;
    if (!c.drawn) continue;
    EXPECT_EQ(p.penPixels, c.pen) << c.text;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.text;
    // The line always reaches the box's full width.
    EXPECT_DOUBLE_EQ(p.x1, 1000) << c.text;
  }
}

TEST(RuleWidthEditor, SavingWritesTheTextsAsTypedAndTheScreensTwips) {
  EditorFolder f("rule_save");
  f.writeSettings();
  f.write("WINKEI.cfg", "\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"99\"\r\n");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  RuleWidthEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  editor.setWidth(1, " 2.5");
  editor.setWidth(8, "12x");
  // 12 is the screen's twips value, which becomes the ninth line in place of "99".
  const SaveOutcome out = editor.save(12);
  ASSERT_TRUE(out.saved()) << out.message;
  EXPECT_EQ(linesOf(f.read("WINKEI.cfg")),
            (std::vector<std::string>{"\" 2.5\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"", "\"7\"", "\"12x\"",
                                      "\"12\""}));
  const auto snapshot = linesOf(f.snapshot());
  ASSERT_EQ(snapshot.size(), 34u);
  // In this snapshot the widths occupy entries 9 to 17, so entry 17 holds the saved "12".
  EXPECT_EQ(snapshot[9], "\" 2.5\"");
  EXPECT_EQ(snapshot[17], "\"12\"");
}

TEST(RuleWidthEditor, AWidthThatIsNoPositiveNumberIsRefused) {
  // A quote inside the text is refused too, since the file's quoting could not hold it.
  for (const char* bad : {"0", "-1", "abc", "", "1\"2"}) {
    // A fresh folder for each case, so one refusal cannot affect the next.
    EditorFolder f("rule_refuse");
    f.writeSettings();
    const std::string before = f.read("WINKEI.cfg");
    WorkbenchSettings settings;
    ConfigPaths paths = f.resolved();
    RuleWidthEditor editor(settings, paths);
    ASSERT_TRUE(editor.open());
    editor.setWidth(3, bad);
    const SaveOutcome out = editor.save(15);
    EXPECT_EQ(out.kind, SaveOutcome::Kind::Refused) << bad;
    // The message names the refused row by its label and number.
    EXPECT_NE(out.message.find("「実線(3)」"), std::string::npos) << out.message;
    EXPECT_EQ(f.read("WINKEI.cfg"), before);
  }
}

}  // namespace
}  // namespace kumi::workbench
