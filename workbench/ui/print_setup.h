#pragma once
// プリンタ設定: the platform's print dialog over CUPS (Qt Print Support)
// standing in for the print setup dialog. It opens on the profile's default
// printer; what the user chooses (the printer, or "print to file" for the
// built-in PDF printer, with the paper and its orientation) is returned for
// the profile, or nullopt when the user cancels.
#include <optional>

#include "workbench/logic/printer_profile.h"

class QWidget;

namespace kumi::workbench {

std::optional<PrinterChoice> runPrintSetupDialog(QWidget* parent);

}  // namespace kumi::workbench
