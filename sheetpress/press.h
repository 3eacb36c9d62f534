#pragma once
// sheetpress, the print program: `sheetpress FIRST LAST PR`.
//
// Started with ProgramDir as its current directory, it reads DataDir from
// WINPRM.cfg there and prints the page metafiles DataDir + name + ".emf" from
// FIRST to LAST, each page at the size of its metafile's frame. On a CUPS
// printer it prints through Qt's print support; on the built-in virtual
// printer it writes one PDF, DataDir + FIRST + "-" + LAST + ".pdf", fonts
// embedded, a PDF page per page metafile.
//
// FIRST and LAST become file names, so each must be a page number of one to
// four digits or a page name (renderer/settings/page_name_check.h); a range
// that fails, or runs backwards, is refused with a message before anything
// is written. Page metafiles that are missing or unreadable are skipped and
// named together in one message each (the folder and the pages). Status:
// 0 when at least one page was printed, even with pages skipped (they have
// been named, and the callers read nothing back but "still running"); 1 with
// a message when the range is refused or no page could be printed.
//
// The work is here, testable without a display; main.cpp starts Qt and
// picks the printer.
#include <QPagedPaintDevice>
#include <string>
#include <vector>

#include "sheetpress/page_range.h"

namespace kumi::sheetpress {

struct PressResult {
  int printed = 0;
  int missing = 0;
  int unreadable = 0;
  bool deviceFailed = false;  // the printer or the PDF file could not be opened
  bool fontsMissing = false;  // the faces' fonts are not installed: nothing printed
};

// Prints the page metafiles onto a paged device of the toolkit (a printer),
// one page per file at its frame's size. Files that are missing or
// unreadable are named afterwards, one message for each kind; the device
// is opened only once a page is ready. `deviceCaption` names the device in
// the message when it cannot be opened.
PressResult pressPages(QPagedPaintDevice& device, const std::vector<std::string>& pagePaths,
                       const std::string& deviceCaption);

// The same into a PDF file of our own writer, as the virtual printer makes
// it: `pdfPath` is where the file goes (created or replaced), `title` its
// title. A file that cannot be made or written is reported with
// `deviceCaption` and counts as a device failure.
PressResult pressPdf(const std::string& pdfPath, const std::vector<std::string>& pagePaths,
                     const std::string& deviceCaption, const std::string& title);

// The whole program after Qt has started: `printerEntry` is the profile's
// "device" entry (NAME,DRIVER,PORT). Returns the exit status.
int runSheetpress(const std::vector<std::string>& args, const std::string& printerEntry);

}  // namespace kumi::sheetpress
