// leafview as a program: how it ends when started wrongly or when its
// settings cannot be read, and its print command driving the real print
// program. The programs are copied into a folder of their own, since they
// read their settings from there.
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/emf/emf_writer.h"
#include "viewer/logic/output_panel.h"
#include "viewer/logic/tests/test_support.h"

namespace kumi::viewer {
namespace {

using testing::MessageLog;
using testing::ScratchDir;

// Runs the copy in `dir` with `args` (shell words) and returns its exit
// status; what it wrote on standard error goes to `err` when given.
int runLeafview(const ScratchDir& dir, const std::string& args, std::string* err = nullptr) {
  const std::string program = dir.stored() + "leafview";
  std::filesystem::copy_file(LEAFVIEW_PATH, program, std::filesystem::copy_options::overwrite_existing);
  const std::string errFile = dir.stored() + "stderr.txt";
  const std::string command = "QT_QPA_PLATFORM=offscreen timeout 60 '" + program + "' " + args +
                              " > /dev/null 2> '" + errFile + "'";
  const int status = std::system(command.c_str());
  if (err != nullptr) {
    std::ifstream in(errFile, std::ios::binary);
    err->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A start without exactly "G" ends at once with status 2, saying what is
// wrong in a message box and, with the usage, on standard error.
TEST(Leafview, AnyArgumentButGIsRefusedWithAWord) {
  struct Case { const char* args; const char* named; };
  const Case cases[] = {
      {"", nullptr}, {"g", "g"}, {"'G G'", "G G"}, {"G G", "G G"}, {"GG", "GG"}, {"X", "X"},
  };
  ScratchDir dir("program_args");
  for (const Case& c : cases) {
    MessageLog log;
    std::string err;
    EXPECT_EQ(runLeafview(dir, c.args, &err), 2) << c.args;
    const std::string text =
        c.named == nullptr ? std::string("引数がありません。leafview は引数 G で起動します。")
                           : "引数「" + std::string(c.named) + "」は使えません。leafview は引数 G で起動します。";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"leafview\t" + text}) << c.args;
    EXPECT_EQ(err.rfind("leafview: " + text + "\n使い方: leafview G\n", 0), 0u) << c.args << err;
  }
}

// An option it does not take is refused on standard error alone: nothing
// else is touched.
TEST(Leafview, AnUnknownOptionGivesTheUsage) {
  MessageLog log;
  ScratchDir dir("program_option");
  std::string err;
  EXPECT_EQ(runLeafview(dir, "-x", &err), 2);
  EXPECT_EQ(err.rfind("leafview: 認識できないオプションです: -x\n使い方: leafview G\n", 0), 0u) << err;
  EXPECT_TRUE(log.lines().empty());
}

TEST(Leafview, MissingSettingsAreReportedAndEndTheProgram) {
  MessageLog log;
  ScratchDir dir("program_settings");
  EXPECT_EQ(runLeafview(dir, "' G '"), 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "winprm.cfg\tファイルが見つかりません。\\n" + dir.stored() + "WINPRM.cfg");
}

TEST(Leafview, AMissingPageRangeIsCaptionedWithTheFontFile) {
  MessageLog log;
  ScratchDir dir("program_winpage");
  dir.write("WINPRM.cfg", "3,\"/data/\"\r\n4,\"\"\r\n5,\"\"\r\n1,\"\"\r\n2,\"" + dir.stored() +
                              "nowhere/\"\r\n7,\"\"\r\n6,\"\"\r\n8,\"\"\r\n");
  dir.write("WINFONT.cfg", std::string(5, '\n'));
  EXPECT_EQ(runLeafview(dir, "G"), 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], dir.stored() + "WINFONT.cfg\tファイルが見つかりません。\\n" + dir.stored() +
                                "nowhere/winpage.cfg");
}

// Started where the session set no runtime folder, the program makes its
// own (as Qt would, but without Qt's warning on every start).
TEST(Leafview, StartsWithoutARuntimeFolderWarningWhereTheSessionSetNone) {
  MessageLog log;
  ScratchDir dir("program_runtime");
  const std::string program = dir.stored() + "leafview";
  std::filesystem::copy_file(LEAFVIEW_PATH, program, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_directory(dir.stored() + "tmp");
  const std::string command = "env -u XDG_RUNTIME_DIR TMPDIR='" + dir.stored() +
                              "tmp' QT_QPA_PLATFORM=offscreen timeout 60 '" + program + "' G 2> '" +
                              dir.stored() + "stderr'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // no settings here
  std::ifstream err(dir.stored() + "stderr");
  const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said.find("XDG_RUNTIME_DIR"), std::string::npos) << said;
  EXPECT_EQ(log.lines().size(), 1u);
}

// A program folder as the system sets one up (the print program and
// WINPRM.cfg beside it), a data folder with one page, and a profile whose
// printer writes PDFs. The viewer itself runs in a third folder.
class PrintFromElsewhere : public ::testing::Test {
 protected:
  PrintFromElsewhere() : root_("print_elsewhere") {
    std::filesystem::create_directories(prog());
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(elsewhere());
    std::filesystem::copy_file(SHEETPRESS_PATH, prog() + "sheetpress");
    std::ofstream(prog() + "WINPRM.cfg", std::ios::binary) << "3,\"" << data() << "\"\r\n";
    root_.write("profile.ini", "[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n");
    ::setenv("KUMI_PROFILE", (root_.stored() + "profile.ini").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    writePage(data() + "0001.emf");
    state_.programDir = prog();
    state_.dataDir = data();
    state_.firstPage = state_.lastPage = "0001";
  }
  ~PrintFromElsewhere() override { ::unsetenv("KUMI_PROFILE"); }

  std::string prog() const { return root_.stored() + "prog/"; }
  std::string data() const { return root_.stored() + "data/"; }
  std::string elsewhere() const { return root_.stored() + "elsewhere/"; }

  static void writePage(const std::string& path) {
    platform::EmfWriter emf({2100, 2970, 210, 297, 0, 0}, {0, 0, 21000, 29700}, "page");
    emf.setMapMode(platform::MapMode::HiMetric);
    // A box, no text: the test stays clear of the machine's fonts.
    emf.rectangle({1000, -1000, 5000, -3000});
    const auto& bytes = emf.finish();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The panel's "印刷開始" with "直接印刷" and the range 1 to 1, pressed
  // while the viewer's current folder is not ProgramDir.
  void printFromElsewhere() {
    ProcessLauncher launcher;
    OutputPanel panel(state_, launcher);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere());
    const auto r = panel.start({.directPrint = true, .allPages = true, .from = "", .to = ""});
    std::filesystem::current_path(before);
    EXPECT_FALSE(r.failed);
  }
  // Waits for the print program to have written `path` whole, or to have
  // said something.
  static std::string finished(const std::string& path, const MessageLog& log) {
    for (int i = 0; i < 3000; ++i) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      if (s.str().find("%%EOF") != std::string::npos || !log.lines().empty()) return s.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

  ScratchDir root_;
  ViewerState state_;
};

TEST_F(PrintFromElsewhere, ThePrintCommandPrintsWhereverTheViewerRuns) {
  MessageLog log;
  printFromElsewhere();
  const std::string pdf = finished(data() + "0001-0001.pdf", log);
  EXPECT_EQ(log.lines(), std::vector<std::string>{});
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(elsewhere() + "0001-0001.pdf"));
}

TEST_F(PrintFromElsewhere, AMissingSettingsFileIsNamedWithItsFolder) {
  MessageLog log;
  std::filesystem::remove(prog() + "WINPRM.cfg");
  printFromElsewhere();
  finished(data() + "0001-0001.pdf", log);
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"WINPRM.CFG\tパスが見つかりません。\\n" + prog() + "WINPRM.cfg"});
}

}  // namespace
}  // namespace kumi::viewer
