#include "workbench/logic/editor_values.h"

#include <gtest/gtest.h>

#include "workbench/logic/workbench_settings.h"

#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

using testing::sjis;

TEST(EditorValues, OnlyWhatTheFilesCanHoldIsStored) {
  struct Case {
    const char* shown;
    std::optional<std::string> stored;
    const char* refusal;
  } cases[] = {
      {"C:\\kumi\\", "C:\\kumi\\", ""},
      {"", "", ""},
      {"ＭＳ 明朝", sjis("ＭＳ 明朝"), ""},
      {"①髙", sjis("①髙"), ""},  // the code page's own extensions
      {"한글", std::nullopt, "「F」にShift_JISで表せない文字があります。設定ファイルに書けません。"},
      {"😀", std::nullopt, "「F」にShift_JISで表せない文字があります。設定ファイルに書けません。"},
      {"a\"b", std::nullopt, "「F」に二重引用符（\"）は使えません。"},
      {"a\nb", std::nullopt, "「F」に改行は使えません。"},
  };
  for (const Case& c : cases) {
    const StorableValue v = storableValue(c.shown, "F");
    EXPECT_EQ(v.stored, c.stored) << c.shown;
    EXPECT_EQ(v.refusal, c.refusal) << c.shown;
  }
}

TEST(EditorValues, AnUntouchedBoxKeepsItsStoredBytes) {
  // A value that is no CP932 (a byte the code page leaves undefined) is
  // shown as it is; saved untouched it stays those bytes rather than being
  // refused or rewritten.
  const std::string stored = "C:\\\x80" "data\\";
  EXPECT_EQ(storableValue(toUtf8(stored), "x", stored).stored, stored);
  // CP932 bytes shown and left alone come back the same.
  EXPECT_EQ(storableValue("明朝", "x", sjis("明朝")).stored, sjis("明朝"));
  // Touched, the text is checked like any typed text.
  EXPECT_EQ(storableValue(toUtf8(stored) + "x", "x", stored).stored, std::nullopt);
}

}  // namespace
}  // namespace kumi::workbench
