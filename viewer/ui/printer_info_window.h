#pragma once
// Form2, the printer information window: name, orientation, margins,
// printable area, paper size and resolution of the default printer, each
// at the window's own twips position. It only reads.
//
// showPrinterInfo is the panel's "プリンタ情報": it reads the default printer
// entry and the printer's capabilities through the platform, and when they
// cannot be had says what is missing instead of opening a window of empty
// values.
#include <QDialog>
#include <functional>

#include "viewer/logic/printer_info.h"

namespace kumi::viewer {

class PrinterInfoWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PrinterInfoWindow(const PrinterInfo& info, QWidget* parent = nullptr);
  void centreOnScreen();
};

// Opens the window modally over `parent` for `entry`, or shows the failure.
// `run` runs the open window (exec by default; tests drive it themselves).
void showPrinterInfo(QWidget* parent, std::string_view entry, const PrinterCapsLookup& capsOf,
                     const std::function<int(QDialog&)>& run = {});

}  // namespace kumi::viewer
