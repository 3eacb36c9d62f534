/*
 * Checks demo2's window texts, then that one click writes a non-empty sk.dat and shows the done
 * text. It also checks that the label clears itself once the timer fires during the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "engine/tests/run_dir.h"
#include "samples/demo2/demo2_window.h"

namespace kumi::samples::demo2 {
namespace {

TEST(Demo2Window, StartSetsThePageAndSaysSoForAWhile) {
  int argc = 1;
  char name[] = "demo2_window_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  engine::testing::RunDirectory run("demo2_window");
  run.writeWinprm(run.windowsPath());
  client::CallSet set;
  // A 50 ms interval instead of the 2000 ms default keeps the wait below short.
  Demo2Window window(set, 50);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("さんぷる版-2"));
  EXPECT_EQ(window.startButton()->text(), QStringLiteral("開始"));
  EXPECT_EQ(window.endButton()->text(), QStringLiteral("終了"));
  EXPECT_TRUE(window.doneLabel()->text().isEmpty());
  // The click runs the whole page synchronously before the checks that follow.
  QTest::mouseClick(window.startButton(), Qt::LeftButton);
  EXPECT_EQ(window.doneLabel()->text(), QStringLiteral("実行終了"));
  EXPECT_GT(std::filesystem::file_size(run.skDat()), 0u);
  // The label clears itself while the event loop runs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.doneLabel()->text().isEmpty(); }, 5000));
}

}  // namespace
}  // namespace kumi::samples::demo2
