/*
 * Exercises the engine's single call entry and its helpers. Vertical record kinds refuse some
 * digit-mode and size-down settings. The result selector picks the returned value while all four
 * result words are written back into the text buffer. Table definitions and unknown names are
 * handled, and the O and C commands open and close a page file found through a WINPRM
 * data-directory line. It also checks the page writer's lasting failure on a full device and the
 * pure helpers that parse that line and build the page-file path.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "call_builder.h"
#include "engine/core/engine.h"
#include "engine/tables/style_tables.h"
#include "testing/message_log.h"
#include "run_dir.h"

namespace kumi::engine {
namespace {

using testing::CallBuilder;
using testing::MessageLog;
using testing::RunDirectory;

TEST(EngineCall, VerticalRefusalsShowTheirMessageAndReturnZero) {
  struct Case { char digit; char sizeDown; const char* line; };
  const Case cases[] = {
      {'1', ' ', "Ｐ７エラー\t縦組みではＰ７のセット値１は使用できません。\n"},
      {'2', ' ', "Ｐ７エラー\t縦組みではＰ７のセット値２は使用できません。\n"},
      {'0', 'S', "Ｐ２Ｂエラー\t縦組みではサイズダウン処理はできません。\n"},
  };
  for (const Case& c : cases) {
    MessageLog log;
    Engine e;
    // The seeded results and coord4 are all nonzero, so the expected 0 can only come from the
    // refusal itself.
    e.results() = {11, 22, 33, 44};
    CallBuilder b;
    b.recordKind = "J0";
    b.digitMode = std::string(1, c.digit);
    b.sizeDownFlag = std::string(1, c.sizeDown);
    b.coord4 = 99;
    b.withText("\x88\x9f");
    EXPECT_EQ(e.call(b.args()), 0);
    EXPECT_EQ(log.text(), c.line);
    EXPECT_EQ(b.text[0], '\x88');  // result words not written
  }
}

TEST(EngineCall, HorizontalKindWithDigitModeOneIsNotRefused) {
  MessageLog log;
  Engine e;
  CallBuilder b;
  b.digitMode = "1";
  // The Q selector returns coord4, so getting 7 back shows the call ran instead of being refused
  // with 0.
  b.resultSelector = "Q ";
  b.coord4 = 7;
  b.withText("\x82\x50");
  EXPECT_EQ(e.call(b.args()), 7);
  EXPECT_EQ(log.text(), "");
}

TEST(EngineCall, ResultSelectorPicksTheValue) {
  Engine e;
  e.results() = {100, 2, 300, 400};
  struct Case { const char* selector; int32_t expected; };
  // P, D, X and Y return result slots 0 to 3, and Q returns coord4, which here is 55.
  const Case cases[] = {{"P ", 100}, {"D ", 2}, {"X ", 300}, {"Y ", 400}, {"Q ", 55}};
  for (const Case& c : cases) {
    CallBuilder b;
    b.command = "L ";
    b.recordKind = "P ";
    b.resultSelector = c.selector;
    b.coord4 = 55;
    b.withText("GT  FF");
    EXPECT_EQ(e.call(b.args()), c.expected) << c.selector;
    // All four result words are written back whichever selector is chosen.
    EXPECT_EQ(b.resultWord(0), 100);
    EXPECT_EQ(b.resultWord(1), 2);
    EXPECT_EQ(b.resultWord(2), 300);
    EXPECT_EQ(b.resultWord(3), 400);
  }
}

// Each result word keeps only its low 16 bits, read back as signed: 0x12345 becomes 0x2345, -1
// survives as -1, and 70000 becomes 70000 - 65536 = 4464.
TEST(EngineCall, ResultWordsAreTruncatedTo16Bits) {
  Engine e;
  e.results() = {0x12345, -1, 70000, 0};
  CallBuilder b;
  b.recordKind = "K ";
  e.call(b.args());
  EXPECT_EQ(static_cast<uint16_t>(b.resultWord(0)), 0x2345);
  EXPECT_EQ(b.resultWord(1), -1);
  EXPECT_EQ(static_cast<uint16_t>(b.resultWord(2)), 70000 & 0xFFFF);
}

TEST(EngineCall, TableDefinitionWithBoundaryErrorIsReportedAndStored) {
  MessageLog log;
  Engine e;
  CallBuilder b;
  b.recordKind = "P ";
  b.withText("HT  " + std::string(83, '1') + "FF");
  e.call(b.args());
  EXPECT_EQ(log.text(), "エラー\tHTテーブルにバウンダリエラーがあります。\n");
  EXPECT_FALSE(e.tables().isEmpty(TableId::HT));
}

TEST(EngineCall, UnknownTableNameIsComposedAsText) {
  Engine e;
  CallBuilder b;
  b.recordKind = "P ";
  // Text that does not name a known table is composed like ordinary text, giving one internal unit
  // per input byte here.
  b.withText("XYZ");
  e.call(b.args());
  EXPECT_EQ(e.text().length(), 3u);
  EXPECT_EQ(e.text().units[0], 0x2358);  // Ｘ
}

// O reads WINPRM, creates sk.dat in the named directory and opens the page file; C closes it.
TEST(EngineCall, OpenAndCloseARun) {
  RunDirectory run("engine_call_run");
  run.writeWinprm(run.windowsPath());
  Engine e;
  CallBuilder open;
  open.command = "O ";
  e.call(open.args());
  EXPECT_TRUE(e.pageFile().isOpen());
  EXPECT_TRUE(std::filesystem::exists(run.skDat()));
  CallBuilder close;
  close.command = "C ";
  e.call(close.args());
  EXPECT_FALSE(e.pageFile().isOpen());
}

TEST(EngineCall, DataDirectoryWithAJapaneseName) {
  RunDirectory run("engine_call_japanese_dir");
  std::filesystem::create_directories(run.path() / "表");
  // 表 is 0x95 0x5C in CP932: its trail byte must not split the path.
  run.writeWinprm(run.windowsPath() + "\x95\x5C\\");
  Engine e;
  CallBuilder open;
  open.command = "O ";
  e.call(open.args());
  EXPECT_TRUE(std::filesystem::exists(run.path() / "表" / "sk.dat"));
}

TEST(EngineCall, DataDirectoryWithoutClosingSeparatorIsKeptWhole) {
  RunDirectory run("engine_call_no_separator");
  std::filesystem::create_directories(run.path() / "data");
  // A sibling whose name lacks the last character would receive sk.dat if that character were cut
  // off as if it were a separator.
  std::filesystem::create_directories(run.path() / "dat");  // the name cut short
  run.writeWinprm(run.windowsPath() + "data");
  Engine e;
  CallBuilder open;
  open.command = "O ";
  e.call(open.args());
  EXPECT_TRUE(std::filesystem::exists(run.path() / "data" / "sk.dat"));
  EXPECT_FALSE(std::filesystem::exists(run.path() / "dat" / "sk.dat"));
}

TEST(EngineCall, OAndCRefreshOnlyTheFlags) {
  RunDirectory run("engine_call_flags");
  run.writeWinprm(run.windowsPath());
  Engine e;
  CallBuilder text;
  // The text call fixes the page name at 0007; the later O call carries page 9 but refreshes only
  // the command flag.
  text.pageNumber = "7   ";
  text.withText("A");
  e.call(text.args());
  CallBuilder open;
  open.command = "O ";
  open.pageNumber = "9   ";
  e.call(open.args());
  EXPECT_EQ(std::string(e.record().pageName.data(), 4), "0007");
  EXPECT_EQ(e.record().command, 'O');
}

TEST(EngineCall, WritingWithoutAnOpenRunDoesNothing) {
  Engine e;
  // With no run open, a write is dropped and the record count stays at zero.
  e.write(pagefile::RecordBytes{});
  EXPECT_EQ(e.pageFile().recordsWritten(), 0u);
}

// A file that refuses its records fails once and for good: the writer
// closes it and drops the rest of the run rather than failing per record.
TEST(PageWriter, AFileThatCannotTakeItsRecordsStopsTheRun) {
  PageWriter w;
  ASSERT_TRUE(w.open("/dev/full"));
  int accepted = 0;
  while (w.append(pagefile::RecordBytes{}, false) && accepted < 100000) ++accepted;
  EXPECT_LT(accepted, 100000);  // the buffer, at most
  EXPECT_TRUE(w.failed());
  EXPECT_EQ(w.failure(), ENOSPC);
  EXPECT_FALSE(w.isOpen());
  EXPECT_FALSE(w.append(pagefile::RecordBytes{}, false));
  EXPECT_FALSE(w.close());
  // A fresh run starts clean; a short one fails only at its close.
  ASSERT_TRUE(w.open("/dev/full"));
  // A single record stays in the buffer, so the append succeeds and nothing fails yet.
  EXPECT_TRUE(w.append(pagefile::RecordBytes{}, false));
  EXPECT_FALSE(w.failed());
  EXPECT_FALSE(w.close());
  // After the failed close, failure() reports the errno from the flush.
  EXPECT_EQ(w.failure(), ENOSPC);
}

TEST(WinprmLine, DataDirectoryRecord) {
  // Only a line with record number 3 yields a directory. A missing closing quote keeps the rest of
  // the line, while record 4, empty quotes and an empty line all give an empty string.
  EXPECT_EQ(dataDirFromWinprmLine("3,\"C:\\kumi\\data\\\""), "C:\\kumi\\data\\");
  EXPECT_EQ(dataDirFromWinprmLine("3,\"/tmp/x/"), "/tmp/x/");  // no closing quote
  EXPECT_EQ(dataDirFromWinprmLine("4,\"C:\\kumi\\\""), "");
  EXPECT_EQ(dataDirFromWinprmLine("3,\"\""), "");
  EXPECT_EQ(dataDirFromWinprmLine(""), "");
}

TEST(WinprmLine, PageFileOfTheDataDirectory) {
  struct Case { std::string dir; std::string path; };
  // A final slash or backslash is replaced by a backslash before sk.dat, so /tmp/x/ becomes
  // /tmp/x\sk.dat; without one, a backslash is added.
  const Case cases[] = {
      {"C:\\kumi\\data\\", "C:\\kumi\\data\\sk.dat"},
      {"/tmp/x/", "/tmp/x\\sk.dat"},
      {"C:\\kumi\\data", "C:\\kumi\\data\\sk.dat"},  // no separator: nothing is cut
      {"C:\\\x95\x5C", "C:\\\x95\x5C\\sk.dat"},    // 表 ends in 0x5C, still no separator
      {"C:\\\x95\x5C\\", "C:\\\x95\x5C\\sk.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(pageFilePath(c.dir), c.path) << c.dir;
}

}  // namespace
}  // namespace kumi::engine
