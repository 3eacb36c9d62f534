#pragma once
// sheetpress, the print program: `sheetpress FIRST LAST PR`.
//
// Started with ProgramDir as its current directory, it reads DataDir from
// WINPRM.cfg there and prints the page files DataDir + name + ".emf" from
// FIRST to LAST, each page at the size of its metafile's frame. On a CUPS
// printer it prints through Qt's print support; on the built-in virtual
// printer it writes one PDF, DataDir + FIRST + "-" + LAST + ".pdf", fonts
// embedded, a PDF page per page file.
//
// FIRST and LAST become file names, so each must be a page number of one to
// four digits or a page name (renderer/settings/page_name_check.h); a range
// that fails, or runs backwards, is refused with a message before anything
// is written. Page files that are missing or unreadable are skipped and
// named together in one message each (the folder and the pages). Status:
// 0 when at least one page was printed, even with pages skipped (they have
// been named, and the callers read nothing back but "still running"); 1 with
// a message when the range is refused or no page could be printed.
//
// The work is here, testable without a display; main.cpp starts Qt and
// picks the printer.
#include <QPagedPaintDevice>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kumi::sheetpress {

struct Request {
  std::string first;
  std::string last;
};

// FIRST LAST [PR]: the callers put blanks around the words, and a shell or
// another launcher may hand them over as one argument; both are accepted.
std::optional<Request> parseRequest(const std::vector<std::string>& args);

// Why a range names no pages.
enum class RangeError { None, BadFirst, BadLast, Backwards };

struct PageRange {
  std::vector<std::string> names;  // the page names to print, in order
  RangeError error = RangeError::None;
};

// Whether `first` and `last` make a range (see pageNamesInRange).
RangeError checkRange(std::string_view first, std::string_view last);

// The page names from `first` to `last`, inclusive. A word of one to four
// decimal digits is a page number, written as four digits; any other word
// must be a page name. Two page numbers count up from one to the other;
// otherwise the names are those of `existing` (the data folder's page
// files) that are page names and sort between the two words. A word that
// is neither is BadFirst or BadLast (first checked first); a first page
// after the last (two page numbers, or two names, compared as text) is
// Backwards. Pure: bytes in, names out.
inline constexpr size_t kMaxPages = 10000;
PageRange pageNamesInRange(std::string_view first, std::string_view last,
                           const std::vector<std::string>& existing);

// The pages of a run that could not be printed, as one short list: runs of
// neighbouring names joined with "～" ("0002.emf～0005.emf"), separated by
// "、", at most `maxRuns` runs and then "ほか N ページ". `names` are in range
// order; `skipped` says which of them to list.
std::string pageListText(const std::vector<std::string>& names, const std::vector<bool>& skipped,
                         size_t maxRuns = 10);

struct PressResult {
  int printed = 0;
  int missing = 0;
  int unreadable = 0;
  bool deviceFailed = false;  // the printer or the PDF file could not be opened
};

// Prints the page files onto a paged device (a PDF writer or a printer),
// one page per file at its frame's size. Files that are missing or
// unreadable are named afterwards, one message for each kind; the device
// is opened only once a page is ready. `deviceCaption` names the device in
// the message when it cannot be opened.
PressResult pressPages(QPagedPaintDevice& device, const std::vector<std::string>& pagePaths,
                       const std::string& deviceCaption);

// The whole program after Qt has started: `printerEntry` is the profile's
// "device" entry (NAME,DRIVER,PORT). Returns the exit status.
int runSheetpress(const std::vector<std::string>& args, const std::string& printerEntry);

}  // namespace kumi::sheetpress
