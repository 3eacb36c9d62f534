#pragma once
// The print program's command line and page range, without any toolkit:
// bytes in, names out, so that tests and fuzzers call them directly.
//
// FIRST and LAST become file names (DataDir + name + ".emf" and the PDF
// DataDir + FIRST + "-" + LAST + ".pdf"), so each must be a page number of
// one to four digits or a page name (renderer/settings/page_name_check.h).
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

// One to four decimal digits: a page number, not yet written as a name.
bool isPageNumber(std::string_view word);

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

}  // namespace kumi::sheetpress
