#pragma once
// What the print setup chooses becomes the default printer of the profile
// every program of the system reads (platform/printer/printer.h): the entry
// "device" of section "Windows", and the chosen sheet and orientation as the
// printer's "[Printer NAME]" section, so that the renderer lays its pages
// out on the sheet the user chose. The profile is rewritten whole beside
// itself and renamed into place; its other lines stay as they were.
#include <optional>
#include <string>

#include "platform/printer/printer.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

struct PrinterChoice {
  std::string name;  // a CUPS printer; empty: the built-in PDF printer
  std::optional<platform::PrinterCaps> sheet;  // the chosen paper and orientation
};

// The sheet to record when the user chose `widthHmm` x `lengthHmm`
// (hundredths of a millimetre, as oriented: wider than long is landscape)
// for a printer whose capabilities are now `current`: the printer's own
// margins and resolution on the new sheet. nullopt when the sheet is the one
// it has already (to within a millimetre), so an unchanged choice leaves the
// printer's capabilities to CUPS.
std::optional<platform::PrinterCaps> sheetFor(const platform::PrinterCaps& current, int32_t widthHmm,
                                              int32_t lengthHmm);

// The "device" entry for a choice: "NAME,CUPS,NAME:", or the PDF printer's.
std::string deviceEntryFor(const PrinterChoice& choice);

// Writes the choice into the profile (platform::profilePath()), making its
// folder when there is none.
Status saveDefaultPrinter(const PrinterChoice& choice);

}  // namespace kumi::workbench
