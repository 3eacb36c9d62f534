/*
 * Runs the print dialog preset to the profile's current default printer and turns an accepted
 * dialog into a PrinterChoice. The printer name is cut from the default device entry; a virtual
 * printer is shown as PDF output, any other is selected by name, and its known orientation is
 * applied. On acceptance a PDF choice leaves the name empty and takes its paper capabilities from
 * the virtual printer's name. The page size is passed to sheetFor in hundredths of a millimetre.
 */
#include "workbench/ui/print_setup.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/qt/qt_message_box.h"

namespace kumi::workbench {
namespace {

// The entry's first field, up to the first comma: "Office,CUPS,Office:" gives "Office". With no
// comma, find gives npos and the whole entry is kept.
std::string printerNameOf(const std::string& deviceEntry) { return deviceEntry.substr(0, deviceEntry.find(',')); }

}  // namespace

std::optional<PrinterChoice> runPrintSetupDialog(QWidget* parent) {
  const std::string current = printerNameOf(platform::defaultPrinterEntry());
  QPrinter printer(QPrinter::HighResolution);
  if (platform::isVirtualPrinter(current)) {
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer.setPrinterName(QString::fromStdString(current));
  }
  // Without known capabilities the printer keeps QPrinter's own orientation.
  if (const auto caps = platform::printerCaps(current)) {
    printer.setPageOrientation(caps->orientation == platform::PrinterOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
  }
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle("プリンタの設定");
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  // The dialog chooses; it prints nothing, so its button says so.
  for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(platform::kOkCaption);
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) cancel->setText(platform::kCancelCaption);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  PrinterChoice choice;
  // PDF output (print to file) leaves the name empty.
  if (printer.outputFormat() != QPrinter::PdfFormat) choice.name = printer.printerName().toStdString();
  const std::string chosen = choice.name.empty() ? std::string(platform::kVirtualPrinterName) : choice.name;
  // The full sheet in millimetres, turned into rounded hundredths: 210 × 297 mm gives 21000 ×
  // 29700.
  const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  // Unknown capabilities leave the choice's sheet as PrinterChoice makes it.
  if (const auto caps = platform::printerCaps(chosen)) {
    choice.sheet = sheetFor(*caps, static_cast<int32_t>(sheet.width() * 100 + 0.5),
                            static_cast<int32_t>(sheet.height() * 100 + 0.5));
  }
  return choice;
}

}  // namespace kumi::workbench
