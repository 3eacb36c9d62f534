/*
 * Tests for the font editor over WINFONT.cfg's nine "Fn","face" lines. open() reads the faces by
 * line position, and focusBox and setFace change a box. save() refuses faces CP932 cannot hold;
 * otherwise it writes nine keyed lines and updates settings.fontFaces and the client snapshot.
 * faceSampleMetafile renders a sample, which is checked through the metafile dumper.
 */
#include "workbench/logic/font_editor.h"

#include <gtest/gtest.h>

#include <span>

#include "tools/emfdump/emfdump_format.h"
#include "workbench/logic/face_sample.h"
#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

using testing::EditorFolder;
using testing::linesOf;
using testing::sjis;

TEST(FontEditor, FacesAreReadByPositionWhateverTheKeys) {
  EditorFolder f("font_order");
  f.writeSettings();
  // The keys are out of order, yet face(n) takes line n's value, and rows past the file's three
  // lines read empty.
  f.write("WINFONT.cfg", "\"F3\",\"a\"\r\n\"F1\",\"b\"\r\n\"F2\",\"" + sjis("ＭＳ ゴシック") + "\"\r\n");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  FontEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  EXPECT_EQ(editor.face(1), "a");
  EXPECT_EQ(editor.face(2), "b");
  EXPECT_EQ(editor.face(3), "ＭＳ ゴシック");
  EXPECT_EQ(editor.face(9), "");
}

TEST(FontEditor, AMissingFileFailsTheOpening) {
  EditorFolder f("font_missing");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  FontEditor editor(settings, paths);
  // Status tests false on failure, and its error names the missing file.
  const Status s = editor.open();
  EXPECT_FALSE(s);
  EXPECT_NE(s.error.find("WINFONT.cfg"), std::string::npos) << s.error;
}

TEST(FontEditor, SavingWritesNineKeyedLinesAndTheSnapshot) {
  EditorFolder f("font_save");
  f.writeSettings();
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  ASSERT_TRUE(LoadProgramPaths(settings));
  FontEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  // focusBox sets the box to the list's selection, so an empty selection empties it; setFace
  // stores typed text.
  editor.focusBox(1, "IPAGothic");  // a face picked in the list
  editor.focusBox(5, "");           // nothing selected: the box empties
  editor.setFace(2, "ＭＳ 明朝");     // typed
  const SaveOutcome out = editor.save();
  ASSERT_TRUE(out.saved()) << out.message;
  const auto lines = linesOf(f.read("WINFONT.cfg"));
  // Nine lines keyed F1 to F9 by row, even though the file was read by position.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "\"F1\",\"IPAGothic\"");
  EXPECT_EQ(lines[1], "\"F2\",\"" + sjis("ＭＳ 明朝") + "\"");
  EXPECT_EQ(lines[2], "\"F3\",\"" + sjis("明朝体3") + "\"");  // untouched
  EXPECT_EQ(lines[4], "\"F5\",\"\"");
  EXPECT_EQ(settings.fontFaces[0], "IPAGothic");
  const auto snapshot = linesOf(f.snapshot());
  ASSERT_EQ(snapshot.size(), 34u);
  // The font lines start at snapshot index 18: F1 is at 18 and F5 at 22.
  EXPECT_EQ(snapshot[18], "\"F1\",\"IPAGothic\"");
  EXPECT_EQ(snapshot[22], "\"F5\",\"\"");
}

TEST(FontEditor, AFaceTheFileCannotHoldIsRefused) {
  EditorFolder f("font_refuse");
  f.writeSettings();
  const std::string before = f.read("WINFONT.cfg");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  FontEditor editor(settings, paths);
  ASSERT_TRUE(editor.open());
  editor.setFace(4, "Noto Sans 한국어");
  const SaveOutcome out = editor.save();
  EXPECT_EQ(out.kind, SaveOutcome::Kind::Refused);
  // The refusal names the row by its full-width label, the one fontRowLabel(4) gives.
  EXPECT_EQ(out.message, "「Ｆ４ ：」にShift_JISで表せない文字があります。設定ファイルに書けません。");
  EXPECT_EQ(f.read("WINFONT.cfg"), before);
}

// The sample goes the renderer's way: the face as the page names it, and
// the renderer's default for an empty or blank-led face.
TEST(FaceSample, NamesTheFaceAPageWouldName) {
  // A face with a leading blank falls back to the default just as an empty one does. A CP932 face
  // appears in the dump in UTF-8, and every sample draws 永.
  const std::pair<std::string, std::string> cases[] = {
      {"IPAGothic", "face=\"IPAGothic\""},
      {sjis("ＭＳ ゴシック"), "face=\"ＭＳ ゴシック\""},
      {"", "face=\"ＭＳ 明朝\""},
      {" IPAGothic", "face=\"ＭＳ 明朝\""},
  };
  for (const auto& [face, expected] : cases) {
    const std::vector<uint8_t> emf = faceSampleMetafile(face);
    bool ok = false;
    const std::string dump = tools::formatEmf(std::span<const uint8_t>(emf), {}, &ok);
    EXPECT_TRUE(ok) << dump;
    EXPECT_NE(dump.find(expected), std::string::npos) << dump;
    EXPECT_NE(dump.find("永"), std::string::npos) << dump;
  }
}

TEST(FontEditor, RowLabelsAreFullWidth) {
  // The F and the digit are full width, followed by an ASCII space and a full-width colon.
  EXPECT_EQ(fontRowLabel(1), "Ｆ１ ：");
  EXPECT_EQ(fontRowLabel(9), "Ｆ９ ：");
}

}  // namespace
}  // namespace kumi::workbench
