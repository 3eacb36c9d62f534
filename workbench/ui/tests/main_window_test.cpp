/*
 * Tests of the main window driven through its buttons, list, keys and status bar. Each test works
 * in a scratch folder made the current directory, holding a WINPRM.cfg the fixture writes; a
 * recording starter takes the place of starting programs, and MessageLog gathers each message box
 * as its caption, a tab, then its text. A test fills in the window openers it needs before first
 * asking for the window, which is built and loaded only then.
 */
#include "workbench/ui/main_window.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/printer/printer.h"
#include "testing/message_log.h"
#include "testing/scratch_dir.h"
#include "workbench/logic/function_list.h"
#include "workbench/logic/tests/recording_starter.h"

namespace kumi::workbench {
namespace {

using kumi::testing::CurrentDirectory;
using kumi::testing::MessageLog;
using kumi::testing::ScratchDir;
using testing::RecordingStarter;

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A program folder with its settings files; the main window loaded from it.
class MainWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the scratch folder exists before it becomes the
  // current directory, and the bare WINPRM.cfg name written below lands inside it.
  MainWindowTest() : dir_("wb_main_window"), here_(dir_.path()) {
    settings::ProgramPaths p;
    // The data folder is the scratch folder itself, as the explorer and wordpad command lines
    // below expect; the viewer and spreadsheet paths stay empty.
    p.dataDir = dir_.stored();
    p.clientProgram = "C:\\APP\\client.exe";
    p.imageTool = "C:\\img\\conv";
    p.programDir = "C:\\SYS\\";
    p.pageEditProgram = "C:\\edit\\writer";
    p.devProgram = "C:\\dev\\ide";
    EXPECT_TRUE(saveProgramPaths(programPathsFile(), p));
  }

  MainWindow& window() {
    // Made on first use, so a test can set openers_ or remove files beforehand; the openers are
    // moved into the window at construction, so changes after that reach nothing.
    if (!window_) {
      window_ = std::make_unique<MainWindow>(settings_, paths_, starter_, openers_);
      window_->load();
      window_->show();
    }
    return *window_;
  }
  void click(std::string_view name) {
    QPushButton* b = window().button(name);
    // An ASSERT in a void helper ends only this helper, not the test.
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }

  ScratchDir dir_;
  CurrentDirectory here_;
  WorkbenchSettings settings_;
  ConfigPaths paths_;
  RecordingStarter starter_;
  WindowOpeners openers_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, ShowsItsCaptionListAndTheFirstEntrysDescription) {
  MainWindow& w = window();
  EXPECT_EQ(w.windowTitle(), "kumidesk  組版編");
  EXPECT_EQ(w.objectName(), "Form1");
  ASSERT_EQ(w.functionList()->count(), 12);
  EXPECT_EQ(w.functionList()->item(0)->text(), "組版");
  EXPECT_EQ(w.functionList()->item(11)->text(), "終了");
  EXPECT_EQ(w.functionList()->currentRow(), 0);
  EXPECT_EQ(w.description()->property("panelText").toString(), qs(descriptionText(0)));
  // The program paths were loaded and the settings' paths resolved here.
  EXPECT_EQ(settings_.programs.programDir, "C:\\SYS\\");
  // Compared with the canonical form of the scratch path, since the resolved paths are made
  // absolute.
  EXPECT_EQ(paths_.winkei, std::filesystem::canonical(dir_.path()).string() + "/WINKEI.cfg");
}

TEST_F(MainWindowTest, SelectingAnEntryShowsItsDescription) {
  MainWindow& w = window();
  for (int row : {5, 11, 9}) {
    w.functionList()->setCurrentRow(row);
    EXPECT_EQ(w.description()->property("panelText").toString(), qs(descriptionText(static_cast<size_t>(row))));
    // The label shows each CR as a line break, while panelText keeps the text as stored.
    EXPECT_EQ(w.description()->text(), qs(descriptionText(static_cast<size_t>(row))).replace('\r', '\n'));
  }
  w.functionList()->setCurrentRow(11);
  EXPECT_EQ(w.description()->text(), " 終  了：\n\n　　　プログラムを終了します。");
}

TEST_F(MainWindowTest, AMissingWinprmIsReportedAndTheWindowStillLoads) {
  // Removed before the window exists, so load finds no file; the one message shows that resolving
  // the settings' paths still succeeded.
  std::filesystem::remove(dir_.path() / "WINPRM.cfg");
  MessageLog log;
  MainWindow& w = window();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("エラー\t")) << log.text();
  EXPECT_EQ(w.functionList()->count(), 12);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, EachButtonStartsItsCommandLine) {
  const std::pair<const char*, std::string> cases[] = {
      {"Command4", "C:\\APP\\client.exe"},  // 組　　版
      {"Command11", "C:\\SYS\\platemaker G"},
      {"Command2", "C:\\SYS\\leafview G"},
      {"Command13", "C:\\SYS\\embedhost G"},
      {"Command8", "C:\\edit\\writer"},
      {"Command10", "C:\\dev\\ide"},
      {"Command7", "C:\\img\\conv"},
      {"Command14", "\\WINDOWS\\EXPLORER.EXE " + dir_.stored()},
      {"Command15", "\\Program Files\\Accessories\\WORDPAD.EXE " + dir_.stored() + "メモ.txt"},
  };
  MessageLog log;
  for (const auto& [button, line] : cases) {
    // Cleared for each press so that lines() holds only that button's start.
    starter_.started.clear();
    click(button);
    EXPECT_EQ(starter_.lines(), std::vector<std::string>{line}) << button;
  }
  // The typeset command restored nothing (no snapshot yet) and said nothing.
  EXPECT_EQ(log.text(), "");
}

// A starter that notes the window's pointer at the moment of each start.
class CursorNotingStarter final : public ProgramStarter {
 public:
  // Records the pointer shape at the moment of starting, while press is still running.
  bool start(const Command&, std::string&) override {
    shapes.push_back(window->cursor().shape());
    return true;
  }
  QWidget* window = nullptr;
  std::vector<Qt::CursorShape> shapes;
};

TEST_F(MainWindowTest, TheHourglassShowsWhileAProgramStartsAndGoesAfter) {
  CursorNotingStarter noting;
  // A window of its own, using this starter instead of the fixture's.
  MainWindow w(settings_, paths_, noting, openers_);
  noting.window = &w;
  w.load();
  w.button("Command11")->click();
  w.button("Command10")->click();  // ＤＴＰ has no hourglass
  // Command11 starts under the hourglass; Command10 returns before the hourglass is made, so its
  // start sees the arrow.
  EXPECT_EQ(noting.shapes, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor}));
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowTest, AFailedStartIsReportedAndADevelopmentProgramFailureClosesTheWindow) {
  MessageLog log;
  // Every start fails: the first message is captioned with the command line, and the ＤＴＰ failure
  // closes the main window after its message captioned "エラー".
  starter_.fails = true;
  click("Command11");
  EXPECT_TRUE(window().isVisible());
  click("Command10");
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"C:\\SYS\\platemaker G\t起動できません。", "エラー\t起動できません。"}));
}

TEST_F(MainWindowTest, AModelessWindowOpenedTwiceIsTheSameWindow) {
  int made = 0;
  openers_.fontForm = [&made](std::string&) {
    ++made;
    auto* w = new QWidget();
    w->setWindowTitle("フォントの指定");
    return w;
  };
  click("Command5");
  QWidget* first = window().fontForm();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  click("Command5");
  EXPECT_EQ(window().fontForm(), first);
  EXPECT_EQ(made, 1);
  // Closed, it is made afresh at the next press.
  first->close();
  // Runs the deferred deletion WA_DeleteOnClose posted, so the window is gone and the QPointer
  // slot reads null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window().fontForm(), nullptr);
  click("Command5");
  EXPECT_EQ(made, 2);
  // The main window still takes commands while it is open.
  click("Command11");
  EXPECT_EQ(starter_.lines().size(), 1u);
}

TEST_F(MainWindowTest, AModelessWindowThatCannotOpenIsReportedAndClosesTheMainWindow) {
  MessageLog log;
  // An opener that fails: its error is shown under "エラー", the main window closes and the slot
  // stays empty.
  openers_.pageDeleteForm = [](std::string& error) -> QWidget* {
    error = "パスが見つかりません。";
    return nullptr;
  };
  click("Command1");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"エラー\tパスが見つかりません。"});
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(window().pageDeleteForm(), nullptr);
}

TEST_F(MainWindowTest, AModalEditorsFailureIsReportedUnderItsCaption) {
  MessageLog log;
  int ran = 0;
  openers_.ruleWidthForm = [&ran](QWidget* parent) {
    ++ran;
    EXPECT_NE(parent, nullptr);
    return Status::failure("書けません。");
  };
  openers_.environmentForm = [](QWidget*) { return Status::failure("書けません。"); };
  click("Command16");
  click("Command6");
  EXPECT_EQ(ran, 1);
  // The rule width editor runs with an empty failure caption, so its line starts with the tab.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"\t書けません。", "エラー\t書けません。"}));
}

TEST_F(MainWindowTest, HelpOpensForF1AndFromTheStatusBarAsOneWindow) {
  MainWindow& w = window();
  // F1 on the list reaches the HelpDesk's application-wide filter and opens the guide topic named
  // by the help file set in load.
  QTest::keyClick(w.functionList(), Qt::Key_F1);
  HelpWindow* help = w.help().window();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->browser()->toPlainText().contains("組版から印刷までの流れ"));
  EXPECT_TRUE(help->browser()->toPlainText().contains("kumidesk（ワークベンチ）の使い方"));
  EXPECT_EQ(help->topic(), HelpTopic::Guide);  // kumiguide.hlp
  // Clicking the status bar picture is taken by the main window's filter and opens the workbench
  // topic in the same window.
  QTest::mouseClick(w.helpPicture(), Qt::LeftButton);
  EXPECT_EQ(w.help().window(), help);
  EXPECT_EQ(help->topic(), HelpTopic::Workbench);  // kumidesk
  QTest::keyClick(help->browser(), Qt::Key_F1);    // F1 in the help itself
  EXPECT_EQ(w.help().window(), help);
  EXPECT_EQ(help->topic(), HelpTopic::Guide);
}

TEST_F(MainWindowTest, ThePrintSetupsChoiceBecomesTheProfilesDefaultPrinter) {
  const std::string profile = (dir_.path() / "profile.ini").string();
  ::setenv("KUMI_PROFILE", profile.c_str(), 1);
  int asked = 0;
  openers_.printSetup = [&asked](QWidget*) -> std::optional<PrinterChoice> {
    // The first run chooses "Office"; the second returns nullopt, as a cancel would.
    return ++asked == 1 ? std::optional<PrinterChoice>(PrinterChoice{"Office", std::nullopt}) : std::nullopt;
  };
  click("Command9");
  EXPECT_EQ(platform::defaultPrinterEntry(), "Office,CUPS,Office:");
  click("Command9");  // cancelled: nothing changes
  EXPECT_EQ(asked, 2);
  // After the cancel the profile still holds only the one device line written by the first choice.
  EXPECT_EQ(dir_.read("profile.ini"), "[Windows]\ndevice=Office,CUPS,Office:\n");
  ::unsetenv("KUMI_PROFILE");
}

TEST_F(MainWindowTest, TheFifthColumnLiesJustBeyondTheRightEdge) {
  MainWindow& w = window();
  const int clientWidth = w.centralWidget()->width();
  for (const char* name : {"Command10", "Command7", "Command14", "Command15"}) {
    // At 15 twips per pixel the client area is 650 pixels wide and the fifth column starts at 668,
    // while the maximum width px(10020 + 1650 + 240) = 794 still shows the whole button.
    EXPECT_GT(w.button(name)->x(), clientWidth) << name;
    EXPECT_LE(w.button(name)->geometry().right(), w.maximumWidth()) << name;
  }
  EXPECT_LT(w.button("Command3")->geometry().right(), clientWidth);
  EXPECT_EQ(w.button("Command4")->text(), "組　　版");
  EXPECT_EQ(w.button("Command3")->text(), "終　　了");
}

TEST_F(MainWindowTest, EndClosesEveryWindowOfTheWorkbench) {
  openers_.fontForm = [](std::string&) { return new QWidget(); };
  click("Command5");
  window().help().show(HelpTopic::Guide);
  // Ending closes every top-level window, the parentless font window and help included, and quits
  // the event loop.
  click("Command3");
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(window().fontForm() && window().fontForm()->isVisible());
  EXPECT_FALSE(window().help().window() && window().help().window()->isVisible());
}

}  // namespace
}  // namespace kumi::workbench
