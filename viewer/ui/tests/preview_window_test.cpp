/*
 * Tests the print preview window against a fake page source, and for two tests against real page
 * metafiles. Each test builds a PreviewWindow through PreviewFixture::open, which shows the window
 * and sizes it so that the page viewport is 1000 x 700 pixels. The test then drives the window
 * with Ctrl key shortcuts, mouse clicks, wheel events or modal dialogs. It checks the scroll bars,
 * the display's geometry, the caption, the clipboard, the log of messages and the recording
 * launcher. GridPreview writes an A4 grid metafile and compares screen grabs against where the
 * grid's rules and cells should fall at every zoom step.
 */
#include "viewer/ui/preview_window.h"

#include <QAction>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/emf/emf_writer.h"
#include "viewer/ui/page_display.h"
#include "viewer/ui/tests/ui_test_support.h"

namespace kumi::viewer {
namespace {

using testing::child;
using testing::FakePageSource;
using testing::MessageLog;
using testing::RecordingLauncher;

// Every test starts from the same ViewerState: pages 0001 to 0003 in /data/, with page 1 current.
// Each page file is registered with the fake source at 800 x 1100 pixels.
struct PreviewFixture : ::testing::Test {
  // Pages 1 to 3 of 800 x 1100 pixels, the range 1 to 3.
  PreviewFixture() {
    state.dataDir = "/data/";
    state.programDir = "/prog/";
    state.firstPage = "0001";
    state.lastPage = "0003";
    state.rangeStart = "0001";
    state.rangeEnd = "0003";
    state.currentPage = 1;
    state.rangeEndNumber = 3;
    for (const char* p : {"/data/0001.emf", "/data/0002.emf", "/data/0003.emf"}) {
      pages.add(p, QSize(800, 1100));
    }
  }

  // Shows the window and gives it a viewport of 1000 x 700 pixels.
  void open() {
    // The window reads `source` when a derived fixture has set it, and falls back to the fake
    // `pages` otherwise.
    window = std::make_unique<PreviewWindow>(state, source ? *source : pages, launcher, true);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->loaded(); }));
    // Clears any maximised or full-screen state so that the resizes below can change the window's
    // size.
    window->setWindowState(Qt::WindowNoState);
    QWidget* client = child<QWidget>(window.get(), "client");
    const QScrollBar* v = child<QScrollBar>(window.get(), "VScroll1");
    // The client area holds the viewport plus a scroll bar on the right and one below. The
    // vertical bar's width stands in for both bar thicknesses.
    const QSize wanted(1000 + v->sizeHint().width(), 700 + v->sizeHint().width());
    // The window manager may not grant a size exactly, so the window is resized by the remaining
    // difference up to three times, with a short wait after each try.
    for (int i = 0; i < 3 && client->size() != wanted; ++i) {
      window->resize(window->size() + (wanted - client->size()));
      QTest::qWait(20);
    }
    ASSERT_EQ(window->controller().layout().viewport(), (RectD{0, 0, 1000, 700}));
  }

  QScrollBar* hBar() { return child<QScrollBar>(window.get(), "HScroll1"); }
  QScrollBar* vBar() { return child<QScrollBar>(window.get(), "VScroll1"); }
  QAction* action(const char* name) { return child<QAction>(window.get(), name); }
  // Sends the key with Ctrl, so key(Qt::Key_K) is the Ctrl+K shortcut of the zoom-in menu action.
  void key(int k) { QTest::keyClick(window.get(), Qt::Key(k), Qt::ControlModifier); }

  ViewerState state;
  FakePageSource pages;
  const PageSource* source = nullptr;  // pages when null
  RecordingLauncher launcher;
  std::unique_ptr<PreviewWindow> window;
};

// Builds the expected window caption. The label before the last page is a parameter because one
// test expects a different spacing after a backward step.
std::string caption(const char* current, const char* last, const char* lastLabel = "最終ページ  ") {
  return std::string("印刷プレビュー       　現在ページ  [ ") + current + " ]  " + lastLabel + "[ " +
         last + " ]";
}

TEST_F(PreviewFixture, LoadsTheFirstPageAtItsNaturalSize) {
  open();
  EXPECT_EQ(window->windowTitle().toStdString(), caption("1", "3"));
  EXPECT_EQ(window->display()->geometry(), QRect(0, 0, 800, 1100));
  EXPECT_TRUE(vBar()->isVisible());
  EXPECT_FALSE(hBar()->isVisible());
  // The page is 1100 high in a viewport 700 high, so the maximum is 1100 - 700 = 400. The expected
  // page step and single step are a fifth and a tenth of that maximum. The page is only 800 wide,
  // so no horizontal bar is needed.
  EXPECT_EQ(vBar()->maximum(), 400);
  EXPECT_EQ(vBar()->pageStep(), 80);
  EXPECT_EQ(vBar()->singleStep(), 40);
  EXPECT_EQ(vBar()->geometry().topLeft(), QPoint(1000, 0));
  EXPECT_EQ(hBar()->geometry().topLeft(), QPoint(0, 700));
  const auto* viewport = child<QWidget>(window.get(), "Picture1");
  EXPECT_EQ(viewport->palette().color(QPalette::Window), QColor(128, 128, 128));
}

TEST_F(PreviewFixture, MenusCarryTheirCaptionsAndShortcuts) {
  open();
  struct Case { const char* name; const char* text; const char* keys; };
  const Case cases[] = {{"MPRINT", "印刷(&P)", "Ctrl+P"},       {"MEND", "終了(&Q)", "Ctrl+Q"},
                        {"MCOPY", "複写(&C)", "Ctrl+C"},        {"MKAKUDAI", "拡大(&K)", "Ctrl+K"},
                        {"MSHUKUSHOU", "縮小(&S)", "Ctrl+S"},   {"MREBACK", "元に戻す(&R)", ""},
                        {"MNEXTP", "次ページ(&N)", "Ctrl+N"},   {"MBACKP", "前ページ(&B)", "Ctrl+B"},
                        {"PAGESITEI", "ページ指定(&J)", "Ctrl+J"}, {"MINFO", "位置情報(&I)", "Ctrl+I"}};
  for (const Case& c : cases) {
    EXPECT_EQ(action(c.name)->text().toStdString(), c.text);
    EXPECT_EQ(action(c.name)->shortcut().toString().toStdString(), c.keys) << c.name;
  }
  EXPECT_EQ(child<QMenu>(window.get(), "MFILE")->title().toStdString(), "ファイル(&F)");
  EXPECT_EQ(child<QMenu>(window.get(), "MOPTION")->title().toStdString(), "オプション(&P)");
}

TEST_F(PreviewFixture, ZoomInSetsTheBarsInProportion) {
  open();
  vBar()->setValue(200);  // as the user scrolls
  // Moving the bar moves the display widget itself, by minus the bar's value.
  EXPECT_EQ(window->display()->geometry().top(), -200);
  key(Qt::Key_K);
  // Zooming in scales the page by 1.5 to 1200 x 1650. The new maximum is 1650 - 700 = 950. The bar
  // stays at the same fraction: 200 of 400 becomes 475 of 950. The horizontal maximum is 1200 -
  // 1000 = 200, with steps 200 / 5 and 200 / 10.
  EXPECT_EQ(window->display()->geometry(), QRect(0, -475, 1200, 1650));
  EXPECT_EQ(vBar()->maximum(), 950);
  EXPECT_EQ(vBar()->value(), 475);
  EXPECT_EQ(vBar()->pageStep(), 190);
  EXPECT_EQ(vBar()->singleStep(), 95);
  EXPECT_TRUE(hBar()->isVisible());
  EXPECT_EQ(hBar()->maximum(), 200);
  EXPECT_EQ(hBar()->pageStep(), 40);
  EXPECT_EQ(hBar()->singleStep(), 20);
  hBar()->setValue(150);
  EXPECT_EQ(window->display()->geometry().left(), -150);
}

TEST_F(PreviewFixture, ZoomOutCentresAndHidesTheBars) {
  open();
  vBar()->setValue(300);
  key(Qt::Key_S);
  // Zooming out halves the page to 400 x 550, which fits inside 1000 x 700. The page is centred at
  // ((1000 - 400) / 2, (700 - 550) / 2) = (300, 75).
  EXPECT_EQ(window->display()->geometry(), QRect(300, 75, 400, 550));
  EXPECT_FALSE(vBar()->isVisible());
  EXPECT_FALSE(hBar()->isVisible());
  EXPECT_EQ(vBar()->value(), 0);
}

TEST_F(PreviewFixture, WhileZoomedThePageCommandsAreOff) {
  open();
  key(Qt::Key_K);
  for (const char* name : {"MPRINT", "MEND", "MCOPY", "MNEXTP", "MBACKP", "PAGESITEI", "MINFO"}) {
    EXPECT_FALSE(action(name)->isEnabled()) << name;
  }
  for (const char* name : {"MFILE", "MHENSHU", "MOPTION"}) {
    EXPECT_FALSE(child<QMenu>(window.get(), name)->menuAction()->isEnabled()) << name;
  }
  EXPECT_TRUE(action("MKAKUDAI")->isEnabled());
  // While zoomed, Ctrl+N and left or right clicks on the page must not change the page.
  key(Qt::Key_N);
  QTest::mouseClick(window->display(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(window->display(), Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_EQ(state.currentPage, 1);
  // Triggering "元に戻す" leaves zoom: the commands come back and the page returns to its natural
  // size.
  action("MREBACK")->trigger();
  EXPECT_TRUE(action("MNEXTP")->isEnabled());
  EXPECT_EQ(window->display()->geometry(), QRect(0, 0, 800, 1100));
  EXPECT_FALSE(hBar()->isVisible());
}

TEST_F(PreviewFixture, KeysAndButtonsStepThroughTheRange) {
  open();
  key(Qt::Key_N);
  EXPECT_EQ(window->windowTitle().toStdString(), caption("2", "3"));
  // A left click on the page steps forward and a right click steps back, within the range 1 to 3.
  QTest::mouseClick(window->display(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(window->display(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(state.currentPage, 3);
  QTest::mouseClick(window->display(), Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_EQ(window->windowTitle().toStdString(), caption("2", "3", "最終ページ　"));
  key(Qt::Key_B);
  EXPECT_EQ(pages.loads.back(), "/data/0001.emf");
}

TEST_F(PreviewFixture, GoToPageAsksAndOpensThePage) {
  MessageLog log;
  open();
  std::vector<QString> asked;
  QString answer = "3";
  // The input prompt is replaced with a lambda that records the title and prompt and returns
  // `answer`, so no dialog opens.
  window->setAskText([&](QWidget*, const QString& prompt, const QString& title) {
    asked.push_back(title + ":" + prompt);
    return std::optional<QString>(answer);
  });
  key(Qt::Key_J);
  EXPECT_EQ(asked, std::vector<QString>{QString::fromUtf8("ページ指定:ページを入力して下さい。")});
  EXPECT_EQ(pages.loads.back(), "/data/0003.emf");
  answer = "9";
  key(Qt::Key_J);
  // Page 9 lies outside the range, so a message is logged instead of a load.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"ページ指定\t指定されたページはありません。"});
}

TEST_F(PreviewFixture, ThePositionShowsInTheMenuBarWhenChecked) {
  open();
  QLabel* spot = window->positionDisplay();
  testing::movePointer(window->display(), QPoint(100, 50));
  EXPECT_EQ(spot->text(), "");
  key(Qt::Key_I);
  EXPECT_TRUE(action("MINFO")->isChecked());
  testing::movePointer(window->display(), QPoint(100, 50));
  // The expected millimetres match 96 pixels to the inch: 100 × 25.4 / 96 = 26.46, shown as 26.5,
  // and 50 pixels gives 13.2.
  EXPECT_EQ(spot->text().toStdString(), "(100pix×50pix)   ﾚﾌﾄ 26.5mm×ﾄｯﾌﾟ 13.2mm");
  // Over the window's own client area (the corner between the bars) it blanks.
  QWidget* client = child<QWidget>(window.get(), "client");
  testing::movePointer(client, QPoint(client->width() - 2, client->height() - 2));
  EXPECT_EQ(spot->text(), "");
  EXPECT_EQ(spot->palette().color(QPalette::Window),
            window->findChild<QMenuBar*>()->palette().color(QPalette::Window));
}

TEST_F(PreviewFixture, CopyPutsTheMetafileAndAnImageOnTheClipboard) {
  open();
  key(Qt::Key_C);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // FakePicture's file bytes are "EMF of " plus the path, so this checks that the current page's
  // own bytes reach the clipboard under the EMF format.
  EXPECT_EQ(data->data("image/x-emf"), QByteArray("EMF of /data/0001.emf"));
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(800, 1100));
}

TEST_F(PreviewFixture, APageBeyondAnySheetIsCopiedAsItsMetafileOnly) {
  // Re-adding the path replaces the 800 x 1100 size in the fake source's map.
  pages.add("/data/0001.emf", QSize(20000, 20000));  // 400 M pixels: no image of it
  open();
  key(Qt::Key_C);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data("image/x-emf"), QByteArray("EMF of /data/0001.emf"));
  EXPECT_FALSE(data->hasImage());
}

TEST_F(PreviewFixture, AMissingPageLeavesTheDisplayEmptyAndSaysSo) {
  MessageLog log;
  pages.pages.erase("/data/0002.emf");
  open();
  key(Qt::Key_N);
  EXPECT_EQ(window->display()->picture(), nullptr);
  // The message log renders each line as caption, tab, text. The newline inside the text shows
  // escaped as \n.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"エラー12\tファイルが見つかりません。\\n/data/0002.emf"});
  EXPECT_EQ(window->windowTitle().toStdString(), caption("2", "3"));
}

// The window is never shown here: exec reports kLoadFailed because page 1 cannot be loaded.
TEST_F(PreviewFixture, AMissingFirstPageEndsThePreview) {
  MessageLog log;
  pages.pages.clear();
  PreviewWindow preview(state, pages, launcher, true);
  EXPECT_EQ(preview.exec(), PreviewWindow::kLoadFailed);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"エラー1\tファイルが見つかりません。\\n/data/0001.emf"});
}

TEST_F(PreviewFixture, PrintOpensTheRangeDialogAtTheWindowsPlace) {
  open();
  key(Qt::Key_N);
  key(Qt::Key_N);
  QString from, to;
  bool all = false;
  QPoint at;
  // The print dialog is modal, so this zero-delay timer runs inside its event loop. It records the
  // dialog's position and fields, selects Option4, then clicks Command1 and Command2.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    at = dialog->pos();
    from = child<QLineEdit>(dialog, "Text3")->text();
    to = child<QLineEdit>(dialog, "Text4")->text();
    all = child<QRadioButton>(dialog, "Option3")->isChecked();
    child<QRadioButton>(dialog, "Option4")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
  });
  key(Qt::Key_P);
  EXPECT_EQ(at, window->pos());
  EXPECT_TRUE(all);
  EXPECT_EQ(from, "3");
  EXPECT_EQ(to, "3");
  ASSERT_EQ(launcher.started.size(), 1u);
  // Page 3 was current after two forward steps, so both ends of the printed range are 0003.
  EXPECT_EQ(launcher.started[0].text(), "/prog/sheetpress.exe 0003 0003 PR");
}

// A grid page: an A4 frame with rules 0.3 mm wide every 10 mm, from 10 mm to
// 200 mm across and from 10 mm to 290 mm down; the rule at 200 mm is the
// grid's right-hand border.
std::vector<uint8_t> gridPage() {
  // Draws in HiMetric units of 0.01 mm. The frame 21000 x 29700 is 210 x 297 mm, the pen is 30
  // units, so 0.3 mm, wide, and y is negative because HiMetric y grows upward.
  const platform::ReferenceDevice printer{4760, 6814, 201, 288, 0, 0};
  platform::EmfWriter w(printer, {0, 0, 21000, 29700}, "grid");
  w.setMapMode(platform::MapMode::HiMetric);
  w.selectObject(w.createPen({platform::PenStyle::Solid, 30, 0}));
  for (int mm = 10; mm <= 290; mm += 10) {
    w.moveTo({1000, -mm * 100});
    w.lineTo({20000, -mm * 100});
  }
  for (int mm = 10; mm <= 200; mm += 10) {
    w.moveTo({mm * 100, -1000});
    w.lineTo({mm * 100, -29000});
  }
  return w.finish();
}

struct GridPreview : PreviewFixture {
  GridPreview() {
    // The metafile is written into a scratch directory that becomes the data directory. It is then
    // read back through the real metafile page source instead of the fake one.
    state.dataDir = dir.stored();
    const auto bytes = gridPage();
    std::ofstream(dir.stored() + "0001.emf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    source = metafiles.get();
  }

  // What the screen shows of the viewport once the window has painted.
  QImage shown() {
    // Several passes of event processing let pending paints reach the screen before the grab.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QWidget* viewport = child<QWidget>(window.get(), "Picture1");
    const QPoint at = viewport->mapTo(window.get(), QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage();
  }

  // The places where the shown viewport differs from the grid at the
  // display's place and size: every rule crossing the viewport is dark
  // within 2 pixels of where it belongs, at the middle of each cell it
  // passes, and every cell's middle is light.
  std::vector<std::string> misses(const QImage& image) {
    const QRect page = window->display()->geometry();
    // Maps millimetres on the A4 page to viewport pixels from the display's current geometry. At
    // the natural width of 800 with left 0, x(10) = 10 / 210 × 800 = 38.1.
    const auto x = [&](double mm) { return page.left() + mm / 210 * page.width(); };
    const auto y = [&](double mm) { return page.top() + mm / 297 * page.height(); };
    const auto inside = [&](double px, double py) {
      // Points within 3 pixels of the viewport's edge are skipped, so a rule cut by the edge does
      // not count as missed.
      return px >= 3 && py >= 3 && px < image.width() - 3 && py < image.height() - 3;
    };
    const auto darkNear = [&](int px, int py, bool across) {
      for (int d = -2; d <= 2; ++d) {
        // Searches ±2 pixels across the rule's direction: vertically for a horizontal row,
        // horizontally for a vertical rule. Any pixel with lightness below 128 counts as drawn.
        const QColor c = image.pixelColor(across ? px : px + d, across ? py + d : py);
        if (c.lightness() < 128) return true;
      }
      return false;
    };
    std::vector<std::string> out;
    const auto miss = [&](const char* what, double a, double b) {
      char text[80];
      std::snprintf(text, sizeof text, "%s at %.0f mm, %.0f mm", what, a, b);
      out.push_back(text);
    };
    for (int row = 10; row <= 290; row += 10) {
      // Horizontal rules are sampled at the column midpoints 15, 25, … 195 mm, which lie between
      // the vertical rules.
      for (int col = 15; col <= 195; col += 10) {
        if (inside(x(col), y(row)) && !darkNear(int(x(col)), int(y(row)), true)) miss("row", col, row);
      }
    }
    for (int col = 10; col <= 200; col += 10) {
      for (int row = 15; row <= 285; row += 10) {
        if (inside(x(col), y(row)) && !darkNear(int(x(col)), int(y(row)), false)) miss("rule", col, row);
        // A cell's middle is 5 mm right of a rule and must have lightness of at least 200. There
        // is no cell beyond the border rule at 200 mm.
        if (col < 200 && inside(x(col + 5), y(row)) &&
            image.pixelColor(int(x(col + 5)), int(y(row))).lightness() < 200) {
          miss("cell", col + 5, row);
        }
      }
    }
    return out;
  }

  testing::ScratchDir dir{"grid_preview"};
  std::unique_ptr<PageSource> metafiles = makeMetafilePageSource();
};

TEST_F(GridPreview, EveryZoomStepDrawsTheWholeVisiblePage) {
  open();
  // Up to 1.5^8 (about 25.6 times, a display of 20349 x 28783 pixels), each
  // step at the top left, the middle and the far corner of the page.
  for (int step = 0; step <= 8; ++step) {
    if (step > 0) key(Qt::Key_K);
    const int h = hBar()->maximum(), v = vBar()->maximum();
    // Each zoom step is checked at the top left, the middle, a point on the right a third of the
    // way down, and the far corner.
    for (const QPoint at : {QPoint(0, 0), QPoint(h / 2, v / 2), QPoint(h, v / 3), QPoint(h, v)}) {
      hBar()->setValue(at.x());
      vBar()->setValue(at.y());
      ASSERT_EQ(window->display()->geometry().topLeft(), -at) << "step " << step;
      const QImage image = shown();
      const auto wrong = misses(image);
      EXPECT_TRUE(wrong.empty()) << "step " << step << ", display " << window->display()->width()
                                 << " x " << window->display()->height() << " at " << -at.x()
                                 << ", " << -at.y() << ": " << wrong.size() << " misses, first "
                                 << wrong.front();
      // Checks that the 200 mm border falls more than 3 pixels inside the grab, so the checks in
      // misses actually covered it.
      if (at == QPoint(h, v)) {
        // At the far corner the misses above cover the grid's right-hand border.
        const QRect d = window->display()->geometry();
        EXPECT_LT(d.left() + 200.0 / 210 * d.width(), image.width() - 3) << "step " << step;
      }
    }
  }
  // And back: a step down draws the page at its new size too.
  key(Qt::Key_S);
  EXPECT_TRUE(misses(shown()).empty());
}

TEST_F(GridPreview, TheKeptImageStaysNearTheViewportOnAHugeDisplay) {
  open();
  for (int step = 0; step < 7; ++step) key(Qt::Key_K);
  vBar()->setValue(vBar()->maximum() / 2);
  shown();
  // After seven zoom steps the display is far larger than the viewport. The area whose image the
  // display keeps must cover what is visible and stay within about twice its size.
  const QRect kept = window->display()->keptArea();
  const QRect visible = window->display()->visibleRegion().boundingRect();
  EXPECT_TRUE(kept.contains(visible));
  // No more than the viewport and a margin half its size on every side.
  EXPECT_LE(kept.width(), visible.width() * 2 + 2);
  EXPECT_LE(kept.height(), visible.height() * 2 + 2);
}

// The wheel over the page moves the bars as dragging them would: upright,
// sideways with Shift or a tilting wheel, pixels from a touchpad, and not
// past either end.
TEST_F(PreviewFixture, TheWheelOverThePageScrollsIt) {
  open();
  key(Qt::Key_K);
  // The page grows 1.5 × 1.5 = 2.25 times, to 1800 x 2475. The maxima are 1800 - 1000 = 800 and
  // 2475 - 700 = 1775.
  key(Qt::Key_K);  // 1800 x 2475 in 1000 x 700: maxima 800 and 1775
  ASSERT_EQ(QPoint(hBar()->maximum(), vBar()->maximum()), QPoint(800, 1775));
  // The tests expect each wheel notch of 120 units to move wheelScrollLines × 40 pixels, whatever
  // the bars' own step sizes.
  const int notch = QApplication::wheelScrollLines() * 40;
  struct Case {
    QPoint angle, pixels;
    Qt::KeyboardModifiers modifiers;
    QPoint expected;  // the bars' values afterwards, from (300, 400)
  };
  const Case cases[] = {
      {{0, -120}, {}, Qt::NoModifier, {300, 400 + notch}},     // towards the user: down
      {{0, 120}, {}, Qt::NoModifier, {300, 400 - notch}},      // away: up
      {{0, -120}, {}, Qt::ShiftModifier, {300 + notch, 400}},  // Shift: sideways
      {{-120, 0}, {}, Qt::NoModifier, {300 + notch, 400}},     // a tilting wheel
      {{0, -24}, {0, -7}, Qt::NoModifier, {300, 407}},         // a touchpad's pixels
      {{0, -120 * 100}, {}, Qt::NoModifier, {300, 1775}},      // never past the end
      {{120 * 100, 120 * 100}, {}, Qt::NoModifier, {0, 0}},    // nor before the start
  };
  for (const Case& c : cases) {
    hBar()->setValue(300);
    vBar()->setValue(400);
    const QPointF at(300, 300);
    // A pixel delta, when present, wins over the angle: the touchpad case moves 7 pixels, not a
    // notch. The huge angles check that the bars stop at 0 and at the maximum.
    QWheelEvent wheel(at, window->display()->mapToGlobal(at), c.pixels, c.angle, Qt::NoButton,
                      c.modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->display(), &wheel);
    EXPECT_EQ(QPoint(hBar()->value(), vBar()->value()), c.expected) << c.angle.x() << "," << c.angle.y();
    EXPECT_EQ(window->display()->geometry().topLeft(), -c.expected);
  }
}

// The go-to-page box is the toolkit's input box with Japanese buttons,
// whatever translation is installed; its answer opens the page.
TEST_F(PreviewFixture, TheGoToPageBoxSpeaksJapanese) {
  open();
  QStringList buttons;
  QString title;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    // The buttons are sorted before comparing, so their order in the box does not matter.
    for (const QPushButton* b : box->findChildren<QPushButton*>()) buttons << b->text();
    box->setTextValue("2");
    box->accept();
  });
  key(Qt::Key_J);
  EXPECT_EQ(title.toStdString(), "ページ指定");
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"キャンセル", "ＯＫ"}));
  EXPECT_EQ(window->windowTitle().toStdString(), caption("2", "3"));
}

}  // namespace
}  // namespace kumi::viewer
