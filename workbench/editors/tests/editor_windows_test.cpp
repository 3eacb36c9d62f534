// The settings editors' windows on the offscreen platform: what each shows,
// how its boxes and buttons behave, what a save writes, and how the main
// window opens them.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <span>

#include "platform/base/paths.h"
#include "workbench/editors/color_form.h"
#include "workbench/editors/editor_openers.h"
#include "workbench/editors/environment_form.h"
#include "workbench/editors/face_sample_view.h"
#include "workbench/editors/folder_form.h"
#include "workbench/editors/font_form.h"
#include "workbench/editors/rule_width_form.h"
#include "workbench/logic/tests/editor_fixture.h"
#include "workbench/logic/tests/recording_starter.h"

namespace kumi::workbench {
namespace {

using testing::EditorFolder;
using testing::linesOf;
using testing::sjis;

// Dialogs that answer as a test tells them, never waiting for a person.
struct ScriptedDialogs {
  // The answers the file, folder and colour dialogs give; an empty optional plays the part of
  // Cancel.
  std::optional<std::string> file;
  std::optional<std::string> folder;
  std::optional<QColor> colour;
  // The initial colour the colour dialog was last opened with, for checking that it starts at the
  // row's colour.
  QColor colourAskedWith;
  // Counts every call to any of the three dialogs, including those answered with Cancel.
  int asked = 0;
  // The lambdas capture this, so the ScriptedDialogs must outlive every form given these dialogs;
  // the fixture below keeps it as a member for that reason.
  EditorDialogs dialogs() {
    EditorDialogs d;
    d.openFile = [this](QWidget*, const QString&) { ++asked; return file; };
    d.chooseFolder = [this](QWidget*) { ++asked; return folder; };
    d.chooseColour = [this](QWidget*, const QColor& initial) {
      ++asked;
      colourAskedWith = initial;
      return colour;
    };
    // Faces come from the real dialogs, which the pinned fontconfig set-up limits to the two IPA
    // families.
    d.faces = systemDialogs().faces;
    return d;
  }
};

// Dark pixels of an image, or of a widget as drawn.
int darkPixels(const QImage& image) {
  // A pixel counts as dark when its grey level is below 128, so the white background of an undrawn
  // box counts 0.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  }
  return dark;
}
// grab renders the widget as it would be painted, offscreen included.
int darkPixels(QWidget* w) { return darkPixels(w->grab().toImage()); }

TEST(FontForm, OffersTheInstalledFamiliesOfThePinnedSetUp) {
  // Only the two IPA faces installed by the test runner's own fontconfig file are offered.
  EXPECT_EQ(systemDialogs().faces(), (std::vector<std::string>{"IPAGothic", "IPAMincho"}));
}

TEST(FontForm, ShowsTheFacesAndTakesTheListsSelectionIntoAFocusedBox) {
  EditorFolder f("fontform");
  f.writeSettings();
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  FontForm form(settings, paths, systemDialogs().faces());
  ASSERT_TRUE(form.load());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "フォントの指定");
  ASSERT_EQ(form.faceList()->count(), 2);
  EXPECT_EQ(form.faceList()->objectName(), "List1");
  EXPECT_EQ(form.box(3)->text(), "明朝体3");
  EXPECT_EQ(form.box(3)->objectName(), "Text3");
  for (const char* label : {"フォント一覧", "書体Ｎｏ", "使用フォント名", "Ｆ１ ：", "Ｆ９ ："}) {
    bool found = false;
    for (const QLabel* l : form.findChildren<QLabel*>()) found |= l->text() == label;
    EXPECT_TRUE(found) << label;
  }

  // Focus on a box copies the list's current selection into it; with no selection the box is
  // cleared, so box 5 becomes empty.
  form.faceList()->setCurrentRow(0);  // IPAGothic
  form.box(3)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(form.box(3)->text(), "IPAGothic");
  form.faceList()->clearSelection();
  form.box(5)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(form.box(5)->text(), "");

  // The file is written in nine lines, index 2 being F3; a non-ASCII face such as 明朝体6 is stored
  // in Shift_JIS.
  QTest::mouseClick(form.saveButton(), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  const auto lines = linesOf(f.read("WINFONT.cfg"));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[2], "\"F3\",\"IPAGothic\"");
  EXPECT_EQ(lines[4], "\"F5\",\"\"");
  EXPECT_EQ(lines[5], "\"F6\",\"" + sjis("明朝体6") + "\"");
}

TEST(FontForm, EachSampleIsDrawnInItsOwnFace) {
  EditorFolder f("fontform_sample");
  f.writeSettings();
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  // An empty face list is enough here: the samples are drawn from the faces typed into the boxes.
  FontForm form(settings, paths, {});
  ASSERT_TRUE(form.load());
  form.box(1)->setText("IPAGothic");
  form.box(2)->setText("IPAMincho");
  form.box(3)->setText("IPAGothic");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // As the window shows them: the whole window drawn, each sample cut out.
  const QImage window = form.grab().toImage();
  auto shown = [&](size_t n) { return window.copy(form.sample(n)->geometry()); };
  const QImage gothic = shown(1);
  EXPECT_GT(darkPixels(gothic), 50) << "the sample draws its characters";
  // Boxes 1 and 3 name the same face and must look identical; box 2 names another face and must
  // differ.
  EXPECT_EQ(gothic, shown(3));
  EXPECT_NE(gothic, shown(2));
}

TEST(FontForm, AFaceTheFileCannotHoldIsRefusedAndTheWindowStays) {
  EditorFolder f("fontform_refuse");
  f.writeSettings();
  const std::string before = f.read("WINFONT.cfg");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  FontForm form(settings, paths, {});
  ASSERT_TRUE(form.load());
  form.show();
  // Hangul has no Shift_JIS form, so the save is refused: the window stays, the box keeps the
  // text, the file is unchanged and one error message is logged.
  form.box(2)->setText("맑은 고딕");
  QTest::mouseClick(form.saveButton(), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.box(2)->text(), "맑은 고딕");
  EXPECT_EQ(f.read("WINFONT.cfg"), before);
  EXPECT_EQ(f.messages(), std::vector<std::string>{
                              "エラーメッセージ\t「Ｆ２ ：」にShift_JISで表せない文字があります。設定ファイルに書けません。"});
}

TEST(RuleWidthForm, PreviewsEachWidthAndSavesWithTheScreensTwips) {
  EditorFolder f("ruleform");
  f.writeSettings();
  // Nine lines: eight row widths and, last, the twips per pixel, which the save replaces.
  f.write("WINKEI.cfg", "\"1\"\r\n\"2.5\"\r\n\"3.5\"\r\n\"\"\r\n\"0\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"99\"\r\n");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  RuleWidthForm form(settings, paths);
  ASSERT_TRUE(form.load());
  EXPECT_EQ(form.windowTitle(), "罫線・線の太さの設定");
  EXPECT_EQ(form.box(1)->objectName(), "Text9");
  EXPECT_EQ(form.box(4)->objectName(), "Text1");
  EXPECT_EQ(form.box(4)->text(), "4");
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Drawn on activation.
  EXPECT_EQ(form.previewBox(2)->preview().penPixels, 2);
  EXPECT_EQ(form.previewBox(3)->preview().penPixels, 4);
  EXPECT_FALSE(form.previewBox(5)->preview().drawn);
  EXPECT_EQ(darkPixels(form.previewBox(5)), 0);
  const int width = form.previewBox(6)->width();
  // A 6 pixel line across the whole box darkens exactly 6 times its width, because of the flat
  // cap.
  EXPECT_EQ(darkPixels(form.previewBox(6)), 6 * width);
  form.box(6)->setText("2");
  QTest::mouseClick(form.showButton(), Qt::LeftButton);
  // "罫線表示" redraws from the edited text, now 2 pixels thick.
  EXPECT_EQ(darkPixels(form.previewBox(6)), 2 * width);

  form.box(5)->setText("5");
  QTest::mouseClick(form.saveButton(), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  const auto lines = linesOf(f.read("WINKEI.cfg"));
  ASSERT_EQ(lines.size(), 9u);
  // Unedited rows keep their text as typed, 2.5 stays 2.5; the ninth line becomes the screen's
  // twips, not the 99 the file held.
  EXPECT_EQ(lines[1], "\"2.5\"");
  EXPECT_EQ(lines[4], "\"5\"");
  EXPECT_EQ(lines[5], "\"2\"");
  EXPECT_EQ(lines[8], "\"" + std::to_string(form.twipsPerPixel()) + "\"");
  EXPECT_EQ(form.twipsPerPixel(), 15);  // the offscreen screen has 96 dots per inch
}

TEST(ColorForm, PaintsTheColoursAndTakesTheDialogsChoice) {
  EditorFolder f("colorform");
  f.writeSettings();
  // Colours are stored as six hex digits in blue, green, red order: "0000FF" is red (255, 0, 0)
  // and "FF0000" is blue.
  f.write("WINCOLOR.cfg", "\"0000FF\"\r\n\"FF0000\"\r\n\"00ff00\"\r\n\"80\"\r\n");
  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  ScriptedDialogs scripted;
  ColorForm form(settings, paths, scripted.dialogs());
  ASSERT_TRUE(form.load());
  EXPECT_EQ(form.windowTitle(), "カラー設定");
  // Swatches 1 to 9 show fixed colours; the file only feeds swatches 10 onwards, in file order.
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(4)), QColor(0, 255, 255));  // シアン
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(9)), QColor(192, 192, 192));
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(10)), QColor(255, 0, 0));
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(11)), QColor(0, 0, 255));
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(12)), QColor(0, 255, 0));
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(13)), QColor(0, 0, 128));
  EXPECT_EQ(form.swatch(15)->objectName(), "Picture15");
  EXPECT_EQ(form.browse(6)->objectName(), "Command8");
  // Each row keeps its hex text in a box that is never shown.
  EXPECT_FALSE(form.hiddenBox(1)->isVisibleTo(&form));

  // Cancel keeps the colour; the dialog starts at the row's colour.
  scripted.colour = std::nullopt;
  // Cancel leaves the row's text, lowercase included, as it was read.
  form.browse(3)->click();
  EXPECT_EQ(scripted.colourAskedWith, QColor(0, 255, 0));
  EXPECT_EQ(form.hiddenBox(3)->text(), "00ff00");
  scripted.colour = QColor(255, 0, 0);
  form.browse(3)->click();
  // Red is written back in the file's blue-green-red order as "0000FF", and the swatch repaints at
  // once.
  EXPECT_EQ(form.hiddenBox(3)->text(), "0000FF");
  EXPECT_EQ(ColorForm::swatchColour(form.swatch(12)), QColor(255, 0, 0));

  form.saveButton()->click();
  // Seven lines are written; rows the file never had are saved as empty strings.
  EXPECT_EQ(linesOf(f.read("WINCOLOR.cfg")),
            (std::vector<std::string>{"\"0000FF\"", "\"FF0000\"", "\"0000FF\"", "\"80\"", "\"\"", "\"\"", "\"\""}));
}

TEST(EnvironmentForm, ShowsItsRowsAndFillsThemFromTheChoosers) {
  EditorFolder f("envform");
  f.writeSettings();
  WorkbenchSettings settings;
  // An empty ConfigPaths is enough for this form, as the assertions below only look at what load
  // put into the boxes.
  ConfigPaths paths;
  ScriptedDialogs scripted;
  EnvironmentForm form(settings, paths, scripted.dialogs());
  form.load();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "ファイル環境設定");
  EXPECT_EQ(form.box(EnvironmentBox::DataDir)->objectName(), "Text1");
  EXPECT_EQ(form.box(EnvironmentBox::DataDir)->text().toStdString(), f.data().stored());
  EXPECT_TRUE(form.box(EnvironmentBox::ImageTool)->isVisible());
  for (EnvironmentBox hidden : {EnvironmentBox::ViewerProgram, EnvironmentBox::DevProgram,
                                EnvironmentBox::SpreadsheetProgram}) {
    // Hidden rows are still loaded and saved: the viewer's box holds "view" though it is not
    // shown.
    EXPECT_FALSE(form.box(hidden)->isVisible());
  }
  EXPECT_EQ(form.box(EnvironmentBox::ViewerProgram)->text(), "view");
  EXPECT_TRUE(form.printOff()->isChecked());
  EXPECT_EQ(form.findChild<QGroupBox*>()->title(), "ダイレクト印刷");

  // The folder chooser's "ＯＫ" fills the row; its "終了" leaves the typed text.
  scripted.folder = "/chosen/";
  // The folder answer replaces the row's text; Cancel leaves the typed "/typed/".
  form.browse(EnvironmentBox::ProgramDir)->click();
  EXPECT_EQ(form.box(EnvironmentBox::ProgramDir)->text(), "/chosen/");
  form.box(EnvironmentBox::DataDir)->setText("/typed/");
  scripted.folder = std::nullopt;
  form.browse(EnvironmentBox::DataDir)->click();
  EXPECT_EQ(form.box(EnvironmentBox::DataDir)->text(), "/typed/");
  // The file dialog: a choice fills the row, Cancel leaves it.
  scripted.file = "/usr/bin/client";
  form.browse(EnvironmentBox::ClientProgram)->click();
  EXPECT_EQ(form.box(EnvironmentBox::ClientProgram)->text(), "/usr/bin/client");
  scripted.file = std::nullopt;
  form.browse(EnvironmentBox::ImageTool)->click();
  EXPECT_EQ(form.box(EnvironmentBox::ImageTool)->text(), "img");
  // Four browse clicks, each asking exactly one dialog, whether answered or cancelled.
  EXPECT_EQ(scripted.asked, 4);
}

TEST(EnvironmentForm, SavesOrSaysWhatIsMissing) {
  EditorFolder f("envform_save");
  f.writeSettings();
  WorkbenchSettings settings;
  ConfigPaths paths;
  EnvironmentForm form(settings, paths, {});
  form.load();
  form.show();
  // An empty client program is refused before anything is written: the window stays, one message
  // is logged and WINCTL.cfg still holds "1".
  form.box(EnvironmentBox::ClientProgram)->clear();
  form.printOn()->setChecked(true);
  form.saveButton()->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(f.messages(), std::vector<std::string>{"エラーメッセージ\t省略できません"});
  EXPECT_EQ(f.read("WINCTL.cfg"), "\"1\"\r\n");

  form.box(EnvironmentBox::ClientProgram)->setText(QString::fromStdString(f.clientProgram()));
  form.box(EnvironmentBox::ImageTool)->setText("変換");
  form.saveButton()->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(linesOf(f.read("WINPRM.cfg"))[2], "5,\"" + sjis("変換") + "\"");
  EXPECT_EQ(linesOf(f.snapshot())[2], "5,\"" + sjis("変換") + "\"");
  EXPECT_EQ(platform::currentDirectory(), f.programs().stored());
}

TEST(FolderForm, TheBoxFollowsTheTreeAndOkHandsItOver) {
  EditorFolder f("folderform");
  FolderForm form;
  EXPECT_EQ(form.windowTitle(), "環境設定");
  EXPECT_EQ(form.pathBox()->text(), "");
  EXPECT_EQ(form.folders()->objectName(), "Dir1");
  // The path box follows the folder shown in the tree, in the stored form of the path.
  form.showFolder(QString::fromStdString(f.data().path().string()));
  EXPECT_EQ(form.pathBox()->text().toStdString(), f.data().stored());
  // Command1 hands over the path; Command2 in the second form closes it with no choice at all.
  form.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(form.chosen(), f.data().stored());

  FolderForm closed;
  closed.showFolder("/");
  EXPECT_EQ(closed.pathBox()->text(), "/");
  closed.findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(closed.chosen(), std::nullopt);
}

// The main window opens the editors through the openers.
class OpenedFromTheMainWindow : public ::testing::Test {
 protected:
  // f_ is declared first, so the folder exists before the openers are installed with the scripted
  // dialogs and the window is loaded and shown.
  OpenedFromTheMainWindow() : f_("mainopen") {
    f_.writeSettings();
    WindowOpeners openers;
    installEditorOpeners(openers, settings_, paths_, scripted_.dialogs());
    window_ = std::make_unique<MainWindow>(settings_, paths_, starter_, std::move(openers));
    window_->load();
    window_->show();
  }
  ~OpenedFromTheMainWindow() override {
    // The window goes first, then pending events are processed so that work the window left queued
    // runs while the folder and settings still exist.
    window_.reset();
    QApplication::processEvents();
  }

  EditorFolder f_;
  WorkbenchSettings settings_;
  ConfigPaths paths_;
  testing::RecordingStarter starter_;
  ScriptedDialogs scripted_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(OpenedFromTheMainWindow, TheModelessEditorsOpenOnce) {
  window_->button("Command5")->click();
  QWidget* fonts = window_->fontForm();
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->windowTitle(), "フォントの指定");
  // A second click on Command5 brings back the same font form instead of making another.
  window_->button("Command5")->click();
  EXPECT_EQ(window_->fontForm(), fonts);
  window_->button("Command1")->click();
  QWidget* pages = window_->pageDeleteForm();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->windowTitle(), "ページ削除");
  EXPECT_TRUE(window_->isVisible());
  // Opening both editors logs no message and leaves the main window shown.
  EXPECT_TRUE(f_.messages().empty());
}

TEST_F(OpenedFromTheMainWindow, AFontFileThatCannotBeReadEndsTheWorkbench) {
  // Without WINFONT.cfg the font form is never made, one "エラー" message is logged and the main
  // window is hidden.
  std::filesystem::remove(f_.programs().path() / "WINFONT.cfg");
  window_->button("Command5")->click();
  EXPECT_EQ(window_->fontForm(), nullptr);
  const auto messages = f_.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("エラー\t")) << messages[0];
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(OpenedFromTheMainWindow, AMissingDataDirEndsTheWorkbench) {
  // The data folder is changed after the window has loaded, and the click on Command1 still sees
  // the change, because the openers hold the settings by reference.
  settings_.programs.dataDir = f_.data().stored() + "gone/";
  window_->button("Command1")->click();
  EXPECT_EQ(window_->pageDeleteForm(), nullptr);
  const auto messages = f_.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("エラー\tパスが見つかりません。")) << messages[0];
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace kumi::workbench
