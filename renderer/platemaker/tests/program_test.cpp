// The platemaker program itself, run as the workbench and batch callers run
// it: batch mode without any display, the windowed modes on the offscreen
// platform with message boxes logged.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "platform/process/process.h"
#include "renderer/settings/page_name_check.h"
#include "renderer/platemaker/tests/run_folder.h"

namespace kumi::renderer {
namespace {

using testing::characterAt;
using testing::RunFolder;

// Starts the built program with `args` and waits for it. The result is the child's exit status, or
// 255 when it could not be started, after the failed expectation has reported the error.
uint32_t runPlatemaker(std::vector<std::string> args) {
  std::string error;
  auto child = platform::ChildProcess::start(KUMI_PLATEMAKER_PATH, args, "", &error);
  EXPECT_TRUE(child) << error;
  return child ? child->waitUntilEnded(3600) : 255;
}

// Runs with no display at all: creating a Qt application would abort.
class NoDisplay {
 public:
  // With both display variables unset and the xcb platform forced, Qt has no display to reach, so
  // only a run that never creates a Qt application can end normally.
  NoDisplay() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  // Puts back the offscreen platform for whatever runs later in the same process.
  ~NoDisplay() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }
};

// The size check keeps the compare at offset 40 inside the string; on a shorter string, compare
// would throw.
bool isEmf(const std::string& bytes) {
  // EMR_HEADER first, " EMF" at offset 40 ([MS-EMF] 2.2.9).
  return bytes.size() >= 88 && bytes[0] == 1 && bytes.compare(40, 4, " EMF") == 0;
}

// Mode 2 converts sk.dat to one metafile per page. It writes winpage.cfg with the first and the
// last page name, each quoted and ending in CR LF, and shows not a single message.
TEST(PlatemakerProgram, BatchModeConvertsWithoutADisplay) {
  RunFolder f("program_batch");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 160, 320), characterAt("0002", 160, 320)});
  NoDisplay noDisplay;
  EXPECT_EQ(runPlatemaker({"2"}), 0u);
  EXPECT_TRUE(isEmf(f.read(f.dataDir() / "0001.emf")));
  EXPECT_TRUE(isEmf(f.read(f.dataDir() / "0002.emf")));
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0002\"\r\n");
  EXPECT_EQ(f.messages(), "");
}

// The fixed seed makes the junk the same on every run, so the status, the count of eleven message
// lines and the closing message stay reproducible.
TEST(PlatemakerProgram, ASkDatOfRandomBytesEndsWithStatus1AndFewBoxes) {
  RunFolder f("program_junk");
  f.writeSettings();
  // 5 KB of fixed pseudo-random bytes: a copied or overwritten file.
  std::minstd_rand random(20261213);
  std::string junk(5120, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xFF);
  std::ofstream(f.dataDir() / "sk.dat", std::ios::binary) << junk;
  NoDisplay noDisplay;
  EXPECT_EQ(runPlatemaker({"2"}), 1u);
  const std::string messages = f.messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 11) << messages;
  EXPECT_TRUE(messages.ends_with("変換を中止しました。それまでのページは残します。\n")) << messages;
  // Only real page names become files; random bytes rarely make one.
  for (const auto& e : std::filesystem::directory_iterator(f.dataDir())) {
    const std::string name = e.path().filename().string();
    if (name == "sk.dat") continue;
    // Eight characters are a four-character page name plus ".emf". Any other file would show that
    // a name from the junk reached a path without passing the check.
    EXPECT_TRUE(name.size() == 8 && name.ends_with(".emf") &&
                settings::isPageName(std::string_view(name).substr(0, 4))) << name;
  }
}

// Neither an empty argument list nor a lone blank selects a mode. Both end with status 0 and leave
// no range file and no metafile.
TEST(PlatemakerProgram, WithoutAnArgumentNothingHappens) {
  RunFolder f("program_no_argument");
  f.writeSettings();
  f.writeSkDat({characterAt("0001", 0, 0)});
  NoDisplay noDisplay;
  EXPECT_EQ(runPlatemaker({}), 0u);
  EXPECT_EQ(runPlatemaker({" "}), 0u);
  EXPECT_FALSE(std::filesystem::exists(f.programDir() / "winpage.cfg"));
  EXPECT_FALSE(std::filesystem::exists(f.dataDir() / "0001.emf"));
}

TEST(PlatemakerProgram, AMissingSettingsFileEndsWithStatus1) {
  RunFolder f("program_missing");
  f.writeSettings();
  // The file is written first and then removed. WINKEI.cfg is the last of the five files loaded,
  // so the load fails there, after the others were read.
  std::filesystem::remove(f.programDir() / "WINKEI.cfg");
  NoDisplay noDisplay;
  EXPECT_EQ(runPlatemaker({"2"}), 1u);
  // The logged line is the caption, a tab, then the message text with a literal backslash-n and
  // the path that was looked at.
  EXPECT_EQ(f.messages(),
            "WINKEI.CFG\tパスが見つかりません。\\n" + (f.programDir() / "WINKEI.cfg").string() + "\n");
}

TEST(PlatemakerProgram, TheWorkbenchModeAsksWhetherToPrint) {
  RunFolder f("program_ask");
  // DirectPrint '0' makes the G mode ask. KUMI_MSGBOX_ANSWER answers the logged box with no, and
  // the run still ends with status 0.
  f.writeSettings('0');
  f.writeSkDat({characterAt("0001", 0, 0), characterAt("0002", 0, 0)});
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("KUMI_MSGBOX_ANSWER", "no", 1);
  EXPECT_EQ(runPlatemaker({"G"}), 0u);
  EXPECT_EQ(f.messages(), "編集ページ\t2 ページ編集しました。印刷しますか？\\n\n");
  EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0001\"\r\n\"0002\"\r\n");
}

TEST(PlatemakerProgram, APageThatCannotBeWrittenEndsTheRunWithOneMessageAndStatus1) {
  // No viewer and no print program in the program folder: a start of either
  // would be reported as a message of its own.
  struct Case { const char* mode; char directPrint; } cases[] = {{"G", '0'}, {"1", '0'}, {"2", '1'}};
  for (const Case& c : cases) {
    RunFolder f(std::string("program_page_unwritable_") + c.mode);
    f.writeSettings(c.directPrint);
    f.writeSkDat({characterAt("0001", 0, 0), characterAt("0002", 0, 0), characterAt("0003", 0, 0)});
    // A non-empty folder named 0002.emf sits where page 2's metafile would go. Writing that page
    // therefore fails, after page 1 has been written.
    std::filesystem::create_directories(f.dataDir() / "0002.emf" / "inside");
    // This older range must survive the unfinished run, because the new winpage.cfg replaces it
    // only when a run completes.
    std::ofstream(f.programDir() / "winpage.cfg", std::ios::binary) << "\"0007\"\r\n\"0009\"\r\n";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("KUMI_MSGBOX_ANSWER", "yes", 1);
    EXPECT_EQ(runPlatemaker({c.mode}), 1u) << c.mode;
    EXPECT_EQ(f.messages(), f.storedDataDir() + "0002.emf\tパスが見つかりません。\\n" +
                                (f.dataDir() / "0002.emf").string() + "\n")
        << c.mode;
    EXPECT_EQ(f.read(f.programDir() / "winpage.cfg"), "\"0007\"\r\n\"0009\"\r\n") << c.mode;
    EXPECT_TRUE(isEmf(f.read(f.dataDir() / "0001.emf"))) << c.mode;
    // The run stops at the failing page, so page 3 is never written.
    EXPECT_FALSE(std::filesystem::exists(f.dataDir() / "0003.emf")) << c.mode;
  }
}

TEST(PlatemakerProgram, ModeOneWithDirectPrintingPrintsThenStartsTheViewer) {
  RunFolder f("program_print_view");
  f.writeSettings('1');
  f.writeSkDat({characterAt("0001", 0, 0)});
  // The print script sleeps before it appends its line. The expected order therefore holds only if
  // the viewer is started after printing has ended.
  f.writeProgram("sheetpress", "sleep 0.2; echo \"sheetpress $*\" >> order.txt");
  f.writeProgram("leafview", "echo \"leafview $*\" >> order.txt");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_EQ(runPlatemaker({"1"}), 0u);
  const auto order = f.programDir() / "order.txt";
  // Polls up to 500 times at 10 ms, about five seconds, because the viewer script may still be
  // running when platemaker exits.
  for (int i = 0; i < 500 && f.read(order).find("leafview") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(f.read(order), "sheetpress 0001 0001 PR\nleafview G\n");
  EXPECT_EQ(f.messages(), "");
}

}  // namespace
}  // namespace kumi::renderer
