/*
 * Builds a fixed-size, read-only dialog that shows a PrinterInfo's strings as caption and value
 * label pairs. Every position is given in twips and converted to pixels with the twips-per-pixel
 * of the window's screen, taken once at construction. showPrinterInfo reads the info first. When
 * that read fails, it shows a warning box with the failure text and builds no window. Otherwise it
 * builds the window, centres it and runs it modally.
 */
#include "viewer/ui/printer_info_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/base/message_box.h"
#include "platform/qt/qt_message_box.h"
#include "viewer/logic/viewer_config.h"
#include "viewer/ui/screen_units.h"

namespace kumi::viewer {

PrinterInfoWindow::PrinterInfoWindow(const PrinterInfo& info, QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle(QString::fromUtf8(kPrinterInfoCaption.data(), int(kPrinterInfoCaption.size())));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const TwipsPerPixel tpp = screenTwipsPerPixel(screen());
  // 3495 x 6135 twips; at 15 twips a pixel, for example, that is about 233 x 409 pixels.
  setFixedSize(twipsRect(tpp, 0, 0, 3495, 6135).size());

  // A caption on the left, right-aligned up to the value's column.
  auto caption = [&](const char* text, int top) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setGeometry(twipsRect(tpp, 0, top, 1860, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  // Value labels get object names so tests can find them by name; the text is copied into the
  // label when it is created.
  auto value = [&](const char* name, const std::string& text, int left, int top, int width) {
    auto* l = new QLabel(QString::fromStdString(text), this);
    l->setObjectName(name);
    l->setGeometry(twipsRect(tpp, left, top, width, 255));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
  };
  caption("プリンタ名：", 240);
  // The printer name has a row of its own: its caption sits at 240, while its value sits below it
  // at 720 and starts at 480 twips rather than in the value column.
  value("Label11", info.printer, 480, 720, 3255);
  // Each Row refers to a string inside `info`, which outlives the constructor; the labels copy the
  // text, so nothing refers to it afterwards.
  struct Row { const char* caption; const char* name; const std::string& text; };
  const Row rows[] = {{"用紙の向き：", "Label12", info.orientation},
                      {"水平マージン：", "Label13", info.horizontalMargin},
                      {"垂直マージン：", "Label14", info.verticalMargin},
                      {"印字可能域幅：", "Label15", info.printableWidth},
                      {"印字可能域高：", "Label16", info.printableHeight},
                      {"物理用紙幅：", "Label17", info.paperWidth},
                      {"物理用紙高：", "Label18", info.paperHeight},
                      {"幅のピクセル数：", "Label19", info.dpiX},
                      {"高さのピクセル数：", "Label20", info.dpiY}};
  // Rows start at 1200 and step 480 twips, so the nine rows sit at 1200, 1680 and so on up to
  // 5040, above the OK button at 5520.
  int top = 1200;
  for (const Row& r : rows) {
    caption(r.caption, top);
    value(r.name, r.text, 1920, top, 1455);
    top += 480;
  }
  auto* ok = new QPushButton(QString::fromUtf8(platform::kOkCaption), this);
  ok->setObjectName("Command1");
  ok->setGeometry(twipsRect(tpp, 1080, 5520, 1335, 375));
  // As the default button, OK is what Enter presses, and it closes the dialog through accept().
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Created and never shown or filled.
  caption("印字可能域幅：", 6000)->hide();
  caption("印字可能域高：", 6480)->hide();
  value("Label21", {}, 1920, 6000, 1455)->hide();
  value("Label22", {}, 1920, 6480, 1455)->hide();
}

void PrinterInfoWindow::centreOnScreen() {
  const QScreen* s = screen();
  if (s == nullptr) return;
  const QRect area = s->geometry();
  // The offsets are computed from the whole screen and the outer frame, including the title bar.
  // With no screen, the window stays where it is.
  move(area.left() + centredOffset(area.width(), frameGeometry().width()),
       area.top() + centredOffset(area.height(), frameGeometry().height()));
}

void showPrinterInfo(QWidget* parent, std::string_view entry, const PrinterCapsLookup& capsOf,
                     const std::function<int(QDialog&)>& run) {
  const PrinterInfoResult result = readPrinterInfo(entry, capsOf);
  if (!result.info) {
    platform::messageBox(result.failure, kPrinterInfoCaption, platform::MsgButtons::Ok,
                         platform::MsgIcon::Warning);
    return;
  }
  PrinterInfoWindow window(*result.info, parent);
  window.centreOnScreen();
  // When `run` is given, its return value is ignored; exec() is used only when `run` is empty.
  if (run) run(window);
  else window.exec();
}

}  // namespace kumi::viewer
