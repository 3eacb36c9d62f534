// Through the exported entry, as a client calls it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "call_builder.h"
#include "kumi/sssub5.h"
#include "testing/message_log.h"
#include "run_dir.h"

extern "C" void* kumiExportedEntry(void);

namespace {

using kumi::engine::testing::CallBuilder;
using kumi::engine::testing::MessageLog;
using kumi::engine::testing::RunDirectory;

int32_t callEntry(CallBuilder& b) {
  const kumi::engine::CallArgs a = b.args();
  return sssub5(a.command, a.resultSelector, a.sizeDownFlag, a.recordKind, a.pageNumber,
                a.charSize, a.fontCode, a.digitMode, a.keepTogether, a.placeSize, a.widthScale,
                a.heightScale, a.originX, a.originY, a.blockExtent, a.blockAlign, a.rubyOpen,
                a.linePitch, a.lineLength, a.lineCounter, a.rubyClose, a.breakChar, a.lineAlign,
                a.spaceTrim, a.ruleType, a.ruleStyle, a.coord1, a.coord2, a.coord3, a.coord4,
                a.text);
}

TEST(Entry, ExportedUnmangledFromTheLibrary) {
  EXPECT_NE(kumiExportedEntry(), nullptr);
  void* self = dlopen(nullptr, RTLD_NOW);
  EXPECT_NE(dlsym(self, "sssub5"), nullptr);
  // Only the entry is exported: the engine's C++ names stay hidden.
  EXPECT_EQ(dlsym(self, "_ZN4kumi6engine6Engine4callERKNS0_8CallArgsE"), nullptr);
}

TEST(Entry, BlankScaleComesBackAsZero) {
  CallBuilder b;
  b.recordKind = "K ";
  b.widthScale = " ";
  callEntry(b);
  EXPECT_EQ(b.widthScale, "0");
}

TEST(Entry, RunLifecycleWritesResultWordsOnEveryCall) {
  RunDirectory run("entry_run");
  run.writeWinprm(run.windowsPath());
  for (const char* command : {"O ", "C "}) {
    CallBuilder b;
    b.command = command;
    b.text = CallBuilder::bufferOf("\xff\xff\xff\xff\xff\xff\xff\xff");
    callEntry(b);
    for (int i = 0; i < 8; ++i) EXPECT_NE(b.text[i], '\xff') << command;
  }
  EXPECT_TRUE(std::filesystem::exists(run.skDat()));
}

TEST(Entry, MeasuringCallWritesNothing) {
  RunDirectory run("entry_measure");
  run.writeWinprm(run.windowsPath());
  CallBuilder open;
  open.command = "O ";
  callEntry(open);
  CallBuilder n;
  n.command = "N ";
  n.resultSelector = "D ";
  n.withText("\x91\x67\x94\xc5");
  callEntry(n);
  CallBuilder close;
  close.command = "C ";
  callEntry(close);
  EXPECT_EQ(std::filesystem::file_size(run.skDat()), 0u);
}

using EntryDeathTest = ::testing::Test;

TEST(EntryDeathTest, MissingWinprmEndsTheProcess) {
  RunDirectory run("entry_no_winprm");
  MessageLog log;
  CallBuilder open;
  open.command = "O ";
  EXPECT_EXIT(callEntry(open), ::testing::ExitedWithCode(1), "");
  // The file is named with the folder it was looked for in.
  EXPECT_EQ(log.text(),
            "WINPRM.CFG\tパスが見つかりません。\\n" + (run.path() / "WINPRM.cfg").string() + "\n");
}

TEST(EntryDeathTest, WinprmWithoutDataDirectoryEndsTheProcess) {
  RunDirectory run("entry_bad_winprm");
  std::ofstream(run.path() / "WINPRM.cfg") << "4,\"client\"\r\n";
  MessageLog log;
  CallBuilder open;
  open.command = "O ";
  EXPECT_EXIT(callEntry(open), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(log.text(),
            "WINPRM.CFG\tパスが見つかりません。\\n" + (run.path() / "WINPRM.cfg").string() + "\n");
}

TEST(EntryDeathTest, UncreatablePageFileEndsTheProcess) {
  RunDirectory run("entry_no_dir");
  run.writeWinprm("C:\\nonexistent\\kumi\\");
  MessageLog log;
  CallBuilder open;
  open.command = "O ";
  EXPECT_EXIT(callEntry(open), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(log.text(), "SK.DAT\tパスが見つかりません。\\n/nonexistent/kumi/sk.dat\n");
}

// A page file that cannot take its records (a full disk: /dev/full answers
// every write with ENOSPC) ends the process as an uncreatable one does, with
// one message however many records follow. A short run fails only when the
// buffered records are written out at the close; a long one in mid-run.
TEST(EntryDeathTest, APageFileThatCannotBeWrittenWholeEndsTheProcessOnce) {
  for (const int records : {1, 2000}) {
    RunDirectory run("entry_disk_full");
    run.writeWinprm(run.windowsPath());
    std::filesystem::create_symlink("/dev/full", run.skDat());
    MessageLog log;
    const auto wholeRun = [records] {
      CallBuilder open;
      open.command = "O ";
      callEntry(open);
      for (int i = 0; i < records; ++i) {
        CallBuilder text;
        text.withText("\x91\x67");  // 組: one character record
        callEntry(text);
      }
      CallBuilder close;
      close.command = "C ";
      callEntry(close);
      std::exit(0);
    };
    EXPECT_EXIT(wholeRun(), ::testing::ExitedWithCode(1), "") << records;
    EXPECT_EQ(log.text(), "SK.DAT\tパスが見つかりません。\\n" + run.skDat().string() +
                              "\\nsk.dat を最後まで書き込めませんでした（ディスクに空きがありません）。\n")
        << records;
  }
}

// A client that ends without the close call still leaves every record it
// made in the page file, as one that closes does: the few records of a short
// run and the tail of a long one that the writer still gathers.
TEST(EntryDeathTest, RecordsReachThePageFileWhenTheClientEndsWithoutClosing) {
  for (const int records : {1, 3000}) {
    std::string bytes[2];
    for (const bool closes : {true, false}) {
      RunDirectory run("entry_no_close");
      run.writeWinprm(run.windowsPath());
      const auto wholeRun = [records, closes] {
        CallBuilder open;
        open.command = "O ";
        callEntry(open);
        for (int i = 0; i < records; ++i) {
          CallBuilder text;
          text.withText("\x91\x67");  // 組: one character record
          callEntry(text);
        }
        if (closes) {
          CallBuilder close;
          close.command = "C ";
          callEntry(close);
        }
        std::exit(0);
      };
      EXPECT_EXIT(wholeRun(), ::testing::ExitedWithCode(0), "") << records;
      std::ifstream in(run.skDat(), std::ios::binary);
      bytes[closes ? 0 : 1].assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_GE(bytes[0].size(), static_cast<size_t>(records) * 25) << records;
    EXPECT_EQ(bytes[1], bytes[0]) << records;
  }
}

}  // namespace
