/*
 * Tests PreviewController against a fake window that records every call made on it. The Preview
 * fixture fills a ViewerState and the fake's page table, and builds the controller from both. Each
 * test then changes the answer, the page table or the state, calls controller methods, and reads
 * back what the fake recorded. Error and notice text is captured by a MessageLog. Covered here:
 * loading, moving through the range, the go-to-page prompt, the pointer position readout, zoom,
 * resize and copy.
 */
#include "viewer/logic/preview_controller.h"

#include <map>

#include <gtest/gtest.h>

#include "viewer/logic/tests/test_support.h"

namespace kumi::viewer {
namespace {

using testing::MessageLog;

// Pages by native path; everything the controller asks of the window is kept.
class FakeSurface final : public PreviewSurface {
 public:
  void setCaption(const std::string& c) override { caption = c; }
  // Records every path it is asked for, including misses, so loaded.size() counts load attempts. A
  // path not in pages sets the error text and returns no size.
  std::optional<SizeD> loadPage(const std::string& path, std::string& error) override {
    loaded.push_back(path);
    const auto it = pages.find(path);
    if (it == pages.end()) {
      error = "ファイルが見つかりません。";
      return std::nullopt;
    }
    return it->second;
  }
  // Records "title: prompt" and returns the preset answer; an empty optional plays the part of a
  // cancelled prompt.
  std::optional<std::string> askPage(const std::string& prompt, const std::string& title) override {
    asked.push_back(title + ": " + prompt);
    return answer;
  }
  // Counts copies and always reports success.
  bool copyPage() override { return ++copies, true; }
  // The update count lets a test prove that no call was made, even when the text would not have
  // changed.
  void showPosition(const std::string& text) override { position = text, ++positionUpdates; }
  void setPageMenusEnabled(bool enabled) override { menusEnabled = enabled; }
  // Only the int argument is kept, summed into repaints; the layout itself is not recorded.
  void applyLayout(const PreviewLayout&, int r) override { repaints += r; }

  std::map<std::string, SizeD> pages;
  std::vector<std::string> loaded;
  std::vector<std::string> asked;
  std::optional<std::string> answer;
  std::string caption;
  // A starting value no controller would send, so "set to empty" can be told apart from "never
  // set".
  std::string position = "untouched";
  int positionUpdates = 0;
  int copies = 0;
  int repaints = 0;
  // Starts true so that a call disabling the menus is visible.
  bool menusEnabled = true;
};

// The size every present page reports when loaded.
constexpr SizeD kPage{800, 1100};
constexpr SizeD kClient{1017, 717};  // a 1000 x 700 viewport beside 17-pixel bars

// Gives the fixture's page names four digits: "000" before single digits and "00" before two
// digits, so it holds for pages 1 to 99.
struct Preview {
  // The range `first` to `last`, every page in it present.
  Preview(int first, int last) {
    state.dataDir = "/data/";
    state.programDir = "/prog/";
    state.rangeStart = "000" + std::to_string(first);
    state.rangeEnd = last < 10 ? "000" + std::to_string(last) : "00" + std::to_string(last);
    state.currentPage = first;
    state.rangeEndNumber = last;
    for (int p = first; p <= last; ++p) {
      surface.pages[p < 10 ? "/data/000" + std::to_string(p) + ".emf"
                           : "/data/00" + std::to_string(p) + ".emf"] = kPage;
    }
  }
  ViewerState state;
  FakeSurface surface;
  // Declared after state and surface, so both are fully built before the controller is constructed
  // from them.
  PreviewController controller{state, surface, {}};
};

// Builds the expected window caption. The previous-page test passes its own lastLabel because that
// path expects a different gap before the last page number.
std::string caption(const char* current, const char* last, const char* lastLabel = "最終ページ  ") {
  return std::string("印刷プレビュー       　現在ページ  [ ") + current + " ]  " + lastLabel + "[ " +
         last + " ]";
}

TEST(PreviewController, LoadShowsTheRangesFirstPage) {
  Preview p(1, 12);
  ASSERT_TRUE(p.controller.load(kClient));
  EXPECT_EQ(p.surface.loaded, std::vector<std::string>{"/data/0001.emf"});
  EXPECT_EQ(p.state.currentFile, "0001.emf");
  EXPECT_EQ(p.surface.caption, caption("1", "12"));
  // 1100-pixel page minus the 700-pixel viewport gives a vertical scroll range of 400.
  EXPECT_EQ(p.controller.layout().vBar().max, 400);
}

TEST(PreviewController, AMissingFirstPageEndsThePreview) {
  MessageLog log;
  Preview p(1, 12);
  // No page is registered under "0000", so loading the first page fails.
  p.state.rangeStart = "0000";
  EXPECT_FALSE(p.controller.load(kClient));
  // The description, then the file looked for with its folder.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"エラー1\tファイルが見つかりません。\\n/data/0000.emf"});
}

TEST(PreviewController, NextAndPreviousKeepToTheRange) {
  Preview p(3, 5);
  ASSERT_TRUE(p.controller.load(kClient));
  p.controller.nextPage();
  EXPECT_EQ(p.state.currentFile, "0004.emf");
  p.controller.nextPage();
  p.controller.nextPage();  // on the last page: the last page again
  EXPECT_EQ(p.state.currentPage, 5);
  EXPECT_EQ(p.surface.loaded.back(), "/data/0005.emf");
  EXPECT_EQ(p.surface.caption, caption("5", "5"));
  // From page 5, three steps back give 4, 3, then 3 again at the start of the range.
  for (int i = 0; i < 3; ++i) p.controller.previousPage();
  EXPECT_EQ(p.state.currentPage, 3);
  EXPECT_EQ(p.surface.loaded.back(), "/data/0003.emf");
  EXPECT_EQ(p.surface.caption, caption("3", "5", "最終ページ　"));
}

TEST(PreviewController, AMissingPageInsideTheRangeIsReportedAfterMovingOn) {
  MessageLog log;
  Preview p(3, 5);
  // Page 4 is missing, so moving onto it fails while pages 3 and 5 still load.
  p.surface.pages.erase("/data/0004.emf");
  ASSERT_TRUE(p.controller.load(kClient));
  p.controller.nextPage();
  EXPECT_EQ(p.state.currentPage, 4);
  // The page number and caption move on to 4 even though its file could not be loaded.
  EXPECT_EQ(p.surface.caption, caption("4", "5"));
  p.controller.nextPage();
  p.controller.previousPage();
  // The same missing file is reported with code 12 when reached by nextPage and code 13 when
  // reached by previousPage.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"エラー12\tファイルが見つかりません。\\n/data/0004.emf",
                                                   "エラー13\tファイルが見つかりません。\\n/data/0004.emf"}));
}

TEST(PreviewController, GoToPageOpensTheTypedPage) {
  struct Case { const char* answer; const char* file; };
  // The cases show that the file name is the typed text left-padded with zeros to four characters:
  // "4" and "04" both give 0004.
  for (const Case& c : {Case{"4", "/data/0004.emf"}, Case{"04", "/data/0004.emf"},
                        Case{"0005", "/data/0005.emf"}}) {
    // A fresh fixture for each case, so asked holds exactly one prompt.
    Preview p(3, 5);
    ASSERT_TRUE(p.controller.load(kClient));
    p.surface.answer = c.answer;
    p.controller.goToPage();
    EXPECT_EQ(p.surface.asked, std::vector<std::string>{"ページ指定: ページを入力して下さい。"});
    EXPECT_EQ(p.surface.loaded.back(), c.file) << c.answer;
  }
}

TEST(PreviewController, GoToPageOutsideTheRangeSaysSo) {
  MessageLog log;
  Preview p(3, 5);
  ASSERT_TRUE(p.controller.load(kClient));
  // Below the range, above it and negative each produce one message, and none of them loads a
  // page.
  for (const char* answer : {"2", "6", "-4"}) {
    p.surface.answer = answer;
    p.controller.goToPage();
  }
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0], "ページ指定\t指定されたページはありません。");
  // The one load is the initial load of page 3.
  EXPECT_EQ(p.surface.loaded.size(), 1u);
  EXPECT_EQ(p.state.currentPage, 3);
}

TEST(PreviewController, AnEmptyAnswerOrCancelDoesNothing) {
  MessageLog log;
  Preview p(3, 5);
  ASSERT_TRUE(p.controller.load(kClient));
  // An empty answer and a cancelled prompt are both ignored without a message.
  p.surface.answer = "";
  p.controller.goToPage();
  p.surface.answer.reset();
  p.controller.goToPage();
  EXPECT_EQ(p.surface.loaded.size(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST(PreviewController, GoToPageNamesTheFileAfterTheTypedText) {
  MessageLog log;
  Preview p(3, 5);
  ASSERT_TRUE(p.controller.load(kClient));
  p.surface.answer = "4.0";  // passes the range test as 4, but names 04.0.emf
  p.controller.goToPage();
  EXPECT_EQ(p.surface.loaded.back(), "/data/04.0.emf");
  // The range check accepts the typed text as page 4, so the page number and caption move even
  // though the padded file name matches no page.
  EXPECT_EQ(p.state.currentPage, 4);
  EXPECT_EQ(p.surface.caption, caption("4", "5"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"エラー12\tファイルが見つかりません。\\n/data/04.0.emf"});
}

TEST(PreviewController, PositionTextFollowsTheCheckMark) {
  Preview p(1, 2);
  ASSERT_TRUE(p.controller.load(kClient));
  p.controller.pointerOnPage(100, 50);
  // With the info mark off, the readout is blanked rather than left untouched.
  EXPECT_EQ(p.surface.position, "");
  p.controller.toggleInfo();
  EXPECT_TRUE(p.controller.infoChecked());
  p.controller.pointerOnPage(100, 50);
  // The millimetres match 96 pixels per inch: 100 × 25.4 / 96 = 26.46, shown as 26.5; 50 pixels
  // gives 13.23, shown as 13.2.
  EXPECT_EQ(p.surface.position, "(100pix×50pix)   ﾚﾌﾄ 26.5mm×ﾄｯﾌﾟ 13.2mm");
  p.controller.pointerOnClient();
  EXPECT_EQ(p.surface.position, "");
}

TEST(PositionText, FormatsWholesAndTenths) {
  // A zero whole part is printed as nothing, giving "(pix×pix)" and ".0".
  EXPECT_EQ(positionText(0, 0, 15, 15), "(pix×pix)   ﾚﾌﾄ .0mm×ﾄｯﾌﾟ .0mm");
  EXPECT_EQ(formatTenths(0.04), ".0");
  // 0.04 shows as ".0" and 0.05 as ".1", so tenths round half up in magnitude.
  EXPECT_EQ(formatTenths(0.05), ".1");
  EXPECT_EQ(formatTenths(-0.3), "-.3");
  EXPECT_EQ(formatWhole(2.5), "3");
  EXPECT_EQ(formatWhole(-4), "-4");
  EXPECT_EQ(twipsPerPixel(96), 15);
  // 1440 twips an inch divided by the dots per inch: 1440 / 96 = 15 and 1440 / 120 = 12.
  EXPECT_EQ(twipsPerPixel(120), 12);
  // No resolution falls back to 15 instead of dividing by zero.
  EXPECT_EQ(twipsPerPixel(0), 15);
}

TEST(PreviewController, ZoomedPagesIgnorePressesAndPageCommands) {
  Preview p(1, 3);
  ASSERT_TRUE(p.controller.load(kClient));
  p.controller.toggleInfo();
  p.controller.zoomIn();
  EXPECT_TRUE(p.controller.zoomed());
  // Zooming disables the page menus and clears the readout even though info is checked.
  EXPECT_FALSE(p.surface.menusEnabled);
  EXPECT_EQ(p.surface.position, "");
  p.controller.pressOnPage(MouseButton::Left);
  p.controller.pressOnPage(MouseButton::Right);
  p.controller.nextPage();
  p.surface.answer = "2";
  p.controller.goToPage();
  p.controller.copy();
  // The count is taken after the ignored commands, so only the pointer move is measured.
  const int updates = p.surface.positionUpdates;
  p.controller.pointerOnPage(10, 10);
  EXPECT_EQ(p.surface.positionUpdates, updates);
  EXPECT_EQ(p.state.currentPage, 1);
  EXPECT_EQ(p.surface.loaded.size(), 1u);
  EXPECT_EQ(p.surface.copies, 0);
}

TEST(PreviewController, RestoreShowsTheNaturalSizeAndFreesTheCommands) {
  Preview p(1, 3);
  ASSERT_TRUE(p.controller.load(kClient));
  p.controller.zoomIn();
  p.controller.zoomIn();
  p.controller.restoreSize();
  EXPECT_FALSE(p.controller.zoomed());
  EXPECT_TRUE(p.surface.menusEnabled);
  // Restoring returns the display to the page's natural 800 × 1100.
  EXPECT_EQ(p.controller.layout().display(), (RectD{0, 0, 800, 1100}));
  EXPECT_EQ(p.surface.loaded.size(), 2u);  // the page metafile is loaded again
  p.controller.pressOnPage(MouseButton::Left);
  // Once out of zoom, a left press moves on one page again.
  EXPECT_EQ(p.state.currentPage, 2);
}

TEST(PreviewController, ResizeThatCannotBeLaidOutIsReported) {
  MessageLog log;
  Preview p(1, 3);
  ASSERT_TRUE(p.controller.load(kClient));
  // A 5 × 5 client area cannot be laid out; the error is logged and the previous 1000-pixel
  // viewport is kept.
  p.controller.resize({5, 5});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"エラー2\tプロパティの値が不正です。"});
  EXPECT_EQ(p.controller.layout().viewport().width, 1000);
  p.controller.resize({517, 817});
  // Each side loses its 17-pixel bar: 517 − 17 = 500 and 817 − 17 = 800. Both are smaller than the
  // 800 × 1100 page, so both bars are shown.
  EXPECT_EQ(p.controller.layout().viewport(), (RectD{0, 0, 500, 800}));
  EXPECT_TRUE(p.controller.layout().hBar().visible);
  EXPECT_TRUE(p.controller.layout().vBar().visible);
}

TEST(PreviewController, CopyPutsThePageOnTheClipboard) {
  Preview p(1, 3);
  ASSERT_TRUE(p.controller.load(kClient));
  p.controller.copy();
  EXPECT_EQ(p.surface.copies, 1);
}

}  // namespace
}  // namespace kumi::viewer
