/*
 * Tests the printer information dialog through showPrinterInfo, passing a lookup of printer
 * capabilities and a callback that receives the dialog. The open helper's callback shows the
 * dialog and records its caption, size and OK button geometry. It also collects its labels, then
 * accepts the dialog. The callback setting `opened` shows that the dialog was created at all. The
 * failure test uses that to prove no dialog appears when the printer cannot be described.
 */
#include "viewer/ui/printer_info_window.h"

#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include <gtest/gtest.h>

#include "viewer/ui/tests/ui_test_support.h"

namespace kumi::viewer {
namespace {

using testing::child;
using testing::MessageLog;
using testing::ScratchDir;

// The labels of an open window: object name -> text, and the captions in order.
struct Shown {
  // Visible labels with an object name, keyed by that name.
  std::map<std::string, std::string> values;
  // Visible labels without an object name, in findChildren order.
  std::vector<std::string> captions;
  QSize size;
  std::string title;
  QRect ok;
  // Count of labels not visible in the dialog, which are left out of both lists.
  int hidden = 0;
};

Shown open(std::string_view entry, const PrinterCapsLookup& capsOf, bool* opened = nullptr) {
  Shown shown;
  showPrinterInfo(nullptr, entry, capsOf, [&](QDialog& window) {
    if (opened != nullptr) *opened = true;
    window.show();
    shown.size = window.size();
    shown.title = window.windowTitle().toStdString();
    shown.ok = child<QPushButton>(&window, "Command1")->geometry();
    for (QLabel* l : window.findChildren<QLabel*>()) {
      // Visibility is taken relative to the dialog, so a hidden label counts even while the dialog
      // is shown.
      if (!l->isVisibleTo(&window)) {
        ++shown.hidden;
        continue;
      }
      if (l->objectName().isEmpty()) shown.captions.push_back(l->text().toStdString());
      else shown.values[l->objectName().toStdString()] = l->text().toStdString();
    }
    window.accept();
    return 0;
  });
  return shown;
}

TEST(PrinterInfoWindow, ShowsTheVirtualPrinterAtItsPlaces) {
  const Shown s = open("KUMI PDF,KUMIPDF,FILE:", [](std::string_view) {
    return std::optional(platform::virtualPrinterCaps());
  });
  EXPECT_EQ(s.title, "プリンタ情報");
  // 3495 / 15 = 233 and 6135 / 15 = 409.
  EXPECT_EQ(s.size, QSize(233, 409));  // 3495 x 6135 twips at 15 a pixel
  EXPECT_EQ(s.ok, QRect(72, 368, 89, 25));
  EXPECT_EQ(s.captions, (std::vector<std::string>{"プリンタ名：", "用紙の向き：", "水平マージン：",
                                                  "垂直マージン：", "印字可能域幅：", "印字可能域高：",
                                                  "物理用紙幅：", "物理用紙高：", "幅のピクセル数：",
                                                  "高さのピクセル数："}));
  EXPECT_EQ(s.values, (std::map<std::string, std::string>{{"Label11", "KUMI PDF"},
                                                          {"Label12", "縦方向"},
                                                          {"Label13", "4 [mm]"},
                                                          {"Label14", "4 [mm]"},
                                                          {"Label15", "202 [mm]"},
                                                          {"Label16", "288 [mm]"},
                                                          {"Label17", "210 [mm]"},
                                                          {"Label18", "297 [mm]"},
                                                          {"Label19", "600 [dpi]"},
                                                          {"Label20", "600 [dpi]"}}));
  EXPECT_EQ(s.hidden, 4);
}

TEST(PrinterInfoWindow, ReadsThePrinterThroughThePlatformProfile) {
  ScratchDir dir("printerinfo");
  dir.write("profile.ini",
            "[Windows]\ndevice=Proof,CUPS,Proof:\n"
            "[Printer Proof]\nPHYSICALWIDTH=3508\nPHYSICALHEIGHT=2480\nLOGPIXELSX=300\n"
            "PHYSICALOFFSETX=60\nPHYSICALOFFSETY=59\n");
  const std::string profile = (dir.path() / "profile.ini").string();
  // The test points KUMI_PROFILE at its own profile file and restores the previous value, or
  // removes the variable, before any assertion can stop the test.
  const char* before = std::getenv("KUMI_PROFILE");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("KUMI_PROFILE", profile.c_str(), 1);
  Shown s = open(platform::defaultPrinterEntry(),
                       [](std::string_view name) { return platform::printerCaps(name); });
  if (before != nullptr) ::setenv("KUMI_PROFILE", saved.c_str(), 1);
  else ::unsetenv("KUMI_PROFILE");
  EXPECT_EQ(s.values["Label11"], "Proof");
  // The paper is wider (3508) than it is high (2480), so the orientation shows as landscape.
  EXPECT_EQ(s.values["Label12"], "横方向");
  EXPECT_EQ(s.values["Label13"], "5 [mm]");  // 60 at 300 dpi: 5.08
  // 3508 dots at 300 dpi is 297 mm, and 2480 dots is 210 mm.
  EXPECT_EQ(s.values["Label17"], "297 [mm]");
  EXPECT_EQ(s.values["Label18"], "210 [mm]");
  EXPECT_EQ(s.values["Label20"], "300 [dpi]");
}

TEST(PrinterInfoWindow, WithoutAPrinterItSaysWhatIsMissingInsteadOfEmptyValues) {
  MessageLog log;
  bool opened = false;
  auto never = [](std::string_view) { return std::optional<platform::PrinterCaps>(); };
  open("", never, &opened);
  open("Office,CUPS", never, &opened);
  open("Gone,CUPS,Gone:", never, &opened);
  EXPECT_FALSE(opened);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "プリンタ情報\t既定のプリンタが設定されていません。");
  EXPECT_EQ(lines[1], "プリンタ情報\t既定のプリンタの設定「Office,CUPS」にはポート名がありません。");
  // Only the start of this message is fixed, so rfind at position 0 checks it as a prefix.
  EXPECT_EQ(lines[2].rfind("プリンタ情報\tプリンタ「Gone」の情報を取得できません。", 0), 0u);
}

}  // namespace
}  // namespace kumi::viewer
