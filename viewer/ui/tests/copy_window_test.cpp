/*
 * Tests CopyWindow against a small EMF picture written into a scratch folder and named as the
 * current file. The fixture swaps the window's clipboard, word-processor and document-folder hooks
 * for lambdas. Clipboard data then lands in `clipboard`, each started command is recorded in
 * `launcher`, and tests can make the clipboard fail or supply a word processor. Each test opens
 * the window and presses buttons by object name. Hidden buttons are pressed through their click
 * slot. Expected pixel sizes assume 15 twips a pixel.
 */
#include "viewer/ui/copy_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <memory>

#include <gtest/gtest.h>

#include "platform/emf/emf_writer.h"
#include "platform/player/tests/wmf_fixtures.h"
#include "renderer/images/bmp_file.h"
#include "viewer/ui/image_window.h"
#include "viewer/ui/picture_view.h"
#include "viewer/ui/tests/ui_test_support.h"

namespace kumi::viewer {
namespace {

using testing::child;
using testing::MessageLog;
using testing::RecordingLauncher;
using testing::ScratchDir;

// A picture 60 x 80 mm (227 x 302 pixels at 96 dpi) with a black square.
std::vector<uint8_t> smallPicture(int32_t widthHmm = 6000, int32_t heightHmm = 8000) {
  // The frame is in hundredths of a millimetre, so the defaults 6000 x 8000 give the 60 x 80 mm
  // picture.
  const platform::ReferenceDevice printer{4760, 6814, 201, 288, 0, 0};
  platform::EmfWriter w(printer, {0, 0, widthHmm, heightHmm}, "picture");
  w.setMapMode(platform::MapMode::HiMetric);
  w.selectObject(platform::stockObject(platform::StockObject::BlackBrush));
  // In HiMetric mapping, y grows upward, so negative y lies below the top edge: the square spans
  // 10 to 30 mm from the top left corner.
  w.rectangle({1000, -1000, 3000, -3000});
  return w.finish();
}

// An ASSERT in a void helper returns only from the helper; the test goes on and fails later on the
// missing file.
void write(const std::string& path, const std::vector<uint8_t>& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Returns an empty string when the file cannot be opened, so a comparison against an unreadable
// file compares against empty.
std::string readAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

struct CopyFixture : ::testing::Test {
  CopyFixture() {
    state.programDir = "/prog/";
    // The name 0003.emf matters: the bitmap test expects 0003.bmp beside it.
    file = dir.stored() + "0003.emf";
    write(file, smallPicture());
    state.currentFile = file;
    window = std::make_unique<CopyWindow>(state, *pages, launcher);
    // The window hands over each QMimeData; the fixture keeps only the latest one and answers with
    // clipboardWorks, which lets a test make writing fail.
    window->putOnClipboard = [this](QMimeData* data) {
      clipboard.reset(data);
      return clipboardWorks;
    };
    // wordProcessor is empty unless a test sets it, so by default no word processor is found.
    window->findWordProcessor = [this] { return wordProcessor; };
    // Documents made for the word processor are written into the scratch folder, where the test
    // can read them.
    window->documentFolder = [this] { return QString::fromStdString(dir.path().string()); };
  }
  void click(const char* button) { QTest::mouseClick(child<QPushButton>(window.get(), button), Qt::LeftButton); }
  std::string status() { return child<QLabel>(window.get(), "Label1")->text().toStdString(); }

  ScratchDir dir{"copywindow"};
  ViewerState state;
  std::string file;
  std::unique_ptr<PageSource> pages = makeMetafilePageSource();
  RecordingLauncher launcher;
  std::unique_ptr<CopyWindow> window;
  std::unique_ptr<QMimeData> clipboard;
  bool clipboardWorks = true;
  std::optional<std::string> wordProcessor;
};

TEST_F(CopyFixture, ShowsThePickedFileWithItsControlsAtTheirPlaces) {
  window->open();
  EXPECT_EQ(window->windowTitle().toStdString(), "コピーイメージ " + file);
  EXPECT_EQ(window->size(), QSize(336, 362));  // 5040 x 5430 twips
  // The box is smaller than the 227 x 302 picture, so the picture is drawn scaled into it.
  EXPECT_EQ(window->pictureBox()->geometry(), QRect(8, 16, 209, 309));
  ASSERT_NE(window->pictureBox()->picture(), nullptr);
  struct Case { const char* name; const char* caption; QRect where; bool shown; };
  // Command6 and Command3 exist at fixed places but stay hidden.
  const Case cases[] = {{"Command1", "イメージ", {248, 16, 81, 25}, true},
                        {"Command2", "コピー", {248, 56, 81, 25}, true},
                        {"Command4", "ﾒﾀﾌｧｲﾙ変換", {248, 96, 81, 25}, true},
                        {"Command5", "終了", {248, 136, 81, 25}, true},
                        {"Command6", "ﾋﾞｯﾄﾏｯﾌﾟ保存", {248, 184, 81, 25}, false},
                        {"Command3", "ＷＯＲＤへ", {248, 224, 81, 25}, false}};
  for (const Case& c : cases) {
    auto* b = child<QPushButton>(window.get(), c.name);
    EXPECT_EQ(b->text().toStdString(), c.caption);
    EXPECT_EQ(b->geometry(), c.where) << c.name;
    EXPECT_EQ(b->isVisible(), c.shown) << c.name;
  }
  auto* percent = child<QLineEdit>(window.get(), "Text1");
  EXPECT_EQ(percent->text(), "100");
  EXPECT_FALSE(percent->isVisible());
  EXPECT_TRUE(child<QLabel>(window.get(), "Label1")->isVisible());
  // Left open, neither keeps the program running once the panel has closed.
  EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
  EXPECT_FALSE(window->imageWindow()->testAttribute(Qt::WA_QuitOnClose));
}

// A message is logged as caption, tab, text; the window stays open with no picture loaded.
TEST_F(CopyFixture, AFileThatCannotBeShownIsReportedAndTheWindowStays) {
  MessageLog log;
  state.currentFile = dir.stored() + "missing.emf";
  window->open();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"エラー\tファイルが見つかりません。"}));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->pictureBox()->picture(), nullptr);
}

TEST_F(CopyFixture, CopyPutsTheMetafileAndABitmapOnTheClipboard) {
  window->open();
  click("Command2");
  ASSERT_NE(clipboard, nullptr);
  // The file's exact bytes go out under two EMF MIME types.
  EXPECT_EQ(clipboard->data("image/x-emf").toStdString(), readAll(file));
  EXPECT_EQ(clipboard->data("application/x-openoffice-emf;windows_formatname=\"Image EMF\"").toStdString(),
            readAll(file));
  const QImage image = qvariant_cast<QImage>(clipboard->imageData());
  // 60 mm at 96 dpi is 226.8 pixels and 80 mm is 302.4, which round to 227 x 302.
  EXPECT_EQ(image.size(), QSize(227, 302));  // the picture's own size
  EXPECT_EQ(status(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞに書き込みました。");
}

TEST_F(CopyFixture, AWindowsMetafileGoesOnTheClipboardAsOne) {
  namespace player = platform::player;
  const auto wmf = player::testing::WmfBuilder().finish(platform::wmf::Placeable{0, 0, 1440, 720, 1440});
  write(dir.stored() + "logo.wmf", wmf);
  state.currentFile = dir.stored() + "logo.wmf";
  window->open();
  ASSERT_NE(window->pictureBox()->picture(), nullptr);
  // An inch is 1440 twips, which is 96 pixels at 15 twips a pixel.
  EXPECT_EQ(window->pictureBox()->picture()->naturalSize(15, 15), QSize(96, 48));  // 1 x 0.5 inch
  click("Command2");
  ASSERT_NE(clipboard, nullptr);
  // Only the size is compared, and no EMF format is offered alongside.
  EXPECT_EQ(clipboard->data("image/x-wmf").size(), static_cast<qsizetype>(wmf.size()));
  EXPECT_FALSE(clipboard->hasFormat("image/x-emf"));
}

TEST_F(CopyFixture, AClickOnThePicturePutsTheDrawnBoxOrSaysItCannot) {
  MessageLog log;
  window->open();
  QTest::mouseClick(window->pictureBox(), Qt::LeftButton);
  ASSERT_NE(clipboard, nullptr);
  const QImage drawn = qvariant_cast<QImage>(clipboard->imageData());
  // What is copied is the box as drawn at 209 x 309, bitmap only. Its corner is white because the
  // square begins 10 mm in.
  EXPECT_EQ(drawn.size(), QSize(209, 309));
  EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_FALSE(clipboard->hasFormat("image/x-emf"));
  EXPECT_EQ(status(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞに書き込みました。");
  EXPECT_TRUE(log.lines().empty());

  clipboardWorks = false;
  // The status is cleared first, so the empty status after the failed write shows that nothing was
  // reported as written.
  child<QLabel>(window.get(), "Label1")->clear();
  QTest::mouseClick(window->pictureBox(), Qt::LeftButton);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"注意\tこのﾃﾞｰﾀはｸﾘｯﾌﾟﾎﾞｰﾄﾞに書き込みできません。"}));
  EXPECT_EQ(status(), "");
}

TEST_F(CopyFixture, ConvertStartsSheetdumpOnTheFile) {
  MessageLog log;
  window->open();
  click("Command4");
  ASSERT_EQ(launcher.started.size(), 1u);
  // The command is programDir plus sheetdump.exe plus the file, and it starts in programDir. The
  // same text is kept in state.lastCommand.
  EXPECT_EQ(launcher.started[0].text(), "/prog/sheetdump.exe " + file);
  EXPECT_EQ(launcher.started[0].folder, "/prog/");
  EXPECT_EQ(state.lastCommand, "/prog/sheetdump.exe " + file);
  // From here on, the launcher fails, and its reason is shown as an error message.
  launcher.failWith = "プログラムが見つかりません。";
  click("Command4");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"エラー\tプログラムが見つかりません。"}));
}

TEST_F(CopyFixture, SaveBitmapWritesARealBitmapBesideTheFile) {
  MessageLog log;
  window->open();
  QMetaObject::invokeMethod(child<QPushButton>(window.get(), "Command6"), "click");
  // 0003.emf becomes 0003.bmp in the same folder. The bitmap is read back and has the picture
  // box's 209 x 309 size.
  ASSERT_TRUE(dir.exists("0003.bmp"));
  const std::string bytes = dir.read("0003.bmp");
  const auto read = renderer::images::readBmp(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(std::holds_alternative<renderer::images::BmpView>(read));
  const auto& bmp = std::get<renderer::images::BmpView>(read);
  EXPECT_EQ(bmp.width(), 209);
  EXPECT_EQ(bmp.height(), 309);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(CopyFixture, SaveBitmapOfAFileWithoutADotFails) {
  MessageLog log;
  write(dir.stored() + "page", smallPicture());
  state.currentFile = dir.stored() + "page";
  window->open();
  const size_t files = dir.fileCount();
  QMetaObject::invokeMethod(child<QPushButton>(window.get(), "Command6"), "click");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("エラー\t", 0), 0u);
  // No file was written, checked by the count of files in the folder.
  EXPECT_EQ(dir.fileCount(), files);
}

TEST_F(CopyFixture, WithoutAWordProcessorItSaysSoAndKeepsThePageOnTheClipboard) {
  MessageLog log;
  window->open();
  QMetaObject::invokeMethod(child<QPushButton>(window.get(), "Command3"), "click");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("ＷＯＲＤへ\tワープロ (LibreOffice Writer) がインストールされていません。", 0), 0u);
  EXPECT_TRUE(launcher.started.empty());
  ASSERT_NE(clipboard, nullptr);
  // The page is still put on the clipboard even though no word processor was found.
  EXPECT_TRUE(clipboard->hasFormat("image/x-emf"));
}

TEST_F(CopyFixture, TheWordProcessorOpensANewDocumentWithThePageIn) {
  MessageLog log;
  wordProcessor = "/usr/bin/lowriter";
  window->open();
  QMetaObject::invokeMethod(child<QPushButton>(window.get(), "Command3"), "click");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(launcher.started.size(), 1u);
  const Command& c = launcher.started[0];
  EXPECT_EQ(c.program, "/usr/bin/lowriter");
  ASSERT_EQ(c.args.size(), 3u);
  EXPECT_EQ(c.args[1], "-n");
  const std::string doc = readAll(c.args[2]);
  // args[0] is not checked; args[2] is a new document whose name starts with kumi-page- inside the
  // document folder.
  EXPECT_EQ(c.args[2].rfind(dir.path().string() + "/kumi-page-", 0), 0u);
  // 60 x 80 mm, in the whole twips the picture is measured in.
  EXPECT_NE(doc.find("svg:width=\"60.01mm\" svg:height=\"79.99mm\""), std::string::npos);
  EXPECT_NE(doc.find("<office:binary-data>iVBORw0KGgo"), std::string::npos);  // a PNG
}

// The window's outer size in pixels for an image of `imageTwips`, from the
// margins as the window now knows them (its frame is known once it was shown).
QSize outerFor(ImageWindow* image, SizeD imageTwips) {
  // Lays out at scale 1 with the window's current margins and divides by 15, so this assumes 15
  // twips a pixel.
  const ImageWindowLayout l = layoutImageWindow(imageTwips, 1, image->margins());
  return QSize(int(std::lround(l.window.width / 15)), int(std::lround(l.window.height / 15)));
}

TEST_F(CopyFixture, ImageOpensTheImageWindowAtNaturalSize) {
  window->open();
  click("Command1");
  ImageWindow* image = window->imageWindow();
  ASSERT_TRUE(image->isVisible());
  EXPECT_EQ(image->windowTitle().toStdString(), "100%イメージ ");
  EXPECT_EQ(image->image()->geometry(), QRect(0, 0, 227, 302));
  // Again, as the user may: the window is sized and placed anew.
  image->image()->move(30, 30);
  // A second click lays the window out again and moves the image back to 0,0.
  click("Command1");
  EXPECT_EQ(image->image()->geometry(), QRect(0, 0, 227, 302));
  EXPECT_EQ(image->frameGeometry().size(), outerFor(image, {227 * 15, 302 * 15}));
  EXPECT_GT(image->width(), 227);  // the margin beside the image
}

TEST_F(CopyFixture, ALargePictureShowsItsTopLeftInAWindowOfTheLargestSize) {
  write(file, smallPicture(42000, 59400));  // A2
  window->open();
  click("Command1");
  // Clicked twice so that the second layout uses the frame measured after the first showing; 11900
  // x 8550 twips is 793 x 570 pixels.
  click("Command1");
  ImageWindow* image = window->imageWindow();
  EXPECT_EQ(image->frameGeometry().size(), QSize(793, 570));  // 11900 x 8550 twips
  EXPECT_EQ(image->image()->pos(), QPoint(0, 0));
  EXPECT_GT(image->image()->width(), image->width());
  EXPECT_GT(image->image()->height(), image->height());
}

TEST_F(CopyFixture, DraggingKeepsTheGrabbedPointUnderThePointer) {
  window->open();
  click("Command1");
  ImageWindow* image = window->imageWindow();
  PictureView* box = image->image();
  // Grabbed at (100, 80) inside the image, dropped at (150, 120) inside it.
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(100, 80));
  QTest::mouseMove(box, QPoint(150, 120));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(150, 120));
  // The pointer moved by 50,40 from where it pressed, so the box moves from 0,0 to 50,40.
  EXPECT_EQ(box->pos(), QPoint(50, 40));
  // Grabbed at (10, 10), dropped beyond the image on the background.
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
  // From 10,10 to -40,-30 is a move of -50,-40, which takes the box from 50,40 back to 0,0.
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(-40, -30));
  EXPECT_EQ(box->pos(), QPoint(0, 0));
  // A click on the background puts it at (660, 600) twips.
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(image->width() - 2, image->height() - 2));
  // 660 x 600 twips at 15 twips a pixel is 44,40.
  EXPECT_EQ(box->pos(), QPoint(44, 40));
}

}  // namespace
}  // namespace kumi::viewer
