/*
 * Drives Demo3Window with Qt's test helpers in a run directory holding WINPRM.cfg. With thirteen
 * members, a click on start must end on page 99's word and leave a page file, and the label must
 * show the end word only after a wait. Without a data file, the click must log one message, leave
 * the label empty and write no page file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fstream>

#include "engine/tests/run_dir.h"
#include "samples/demo3/demo3_window.h"
#include "samples/membergen/members.h"

namespace kumi::samples {
namespace {

void writeSample(const std::filesystem::path& dir, uint32_t members) {
  const auto bytes = directoryFile(Titles{}, makeMembers(3, members));
  std::ofstream(dir / "SAMPLE.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The fields are declared before app_ so that they exist when it is built. QApplication needs its
// argc and argv to stay valid while it lives.
class Demo3WindowTest : public ::testing::Test {
 protected:
  int argc_ = 1;
  char name_[20] = "demo3_window_tests";
  char* argv_[2] = {name_, nullptr};
  QApplication app_{argc_, argv_};
};

TEST_F(Demo3WindowTest, StartSetsTheDirectoryAndSaysHowFarItGot) {
  engine::testing::RunDirectory run("demo3_window");
  run.writeWinprm(run.windowsPath());
  writeSample(run.path(), 13);
  client::CallSet set;
  Demo3Window window(set);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("さんぷる版-3"));
  EXPECT_EQ(window.startButton()->text(), QStringLiteral("開始"));
  EXPECT_EQ(window.endButton()->text(), QStringLiteral("終了"));
  EXPECT_TRUE(window.statusLabel()->text().isEmpty());
  QTest::mouseClick(window.startButton(), Qt::LeftButton);
  // The last page's word first, the end two seconds later.
  EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("ページ終了99"));
  EXPECT_TRUE(std::filesystem::exists(run.skDat()));
  // One second on, the label still shows the page word; qWaitFor then allows up to five seconds
  // for the end word.
  QTest::qWait(1000);
  EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("ページ終了99"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window.statusLabel()->text() == QStringLiteral("編集終了"); }, 5000));
}

TEST_F(Demo3WindowTest, WithoutDataFileTheWindowSaysSoAndWritesNothing) {
  engine::testing::RunDirectory run("demo3_window_missing");
  run.writeWinprm(run.windowsPath());
  // Each message box shown is logged as its caption and its text joined by a tab.
  kumi::testing::MessageLog messages;
  client::CallSet set;
  Demo3Window window(set);
  QTest::mouseClick(window.startButton(), Qt::LeftButton);
  EXPECT_EQ(messages.lines(), std::vector<std::string>{"エラー\t編集ファイルが見つかりません。"});
  EXPECT_TRUE(window.statusLabel()->text().isEmpty());
  EXPECT_FALSE(std::filesystem::exists(run.skDat()));
}

}  // namespace
}  // namespace kumi::samples
