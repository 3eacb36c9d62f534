/*
 * Turns the two command-line words into the page names to print. normalised() pads a page number
 * of one to four digits with zeros, so numbers compare correctly as text. checkRange validates
 * both words and their order. pageNamesInRange counts up between two numbers, or otherwise filters
 * and sorts the existing files' names. pageListText compresses the skipped pages into runs for one
 * message. Nothing here reads files or calls the toolkit.
 */
#include "sheetpress/page_range.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "renderer/settings/page_name_check.h"

namespace kumi::sheetpress {
namespace {

// A page number written as four digits; any other word as it is.
std::string normalised(std::string_view word) {
  if (!isPageNumber(word)) return std::string(word);
  // For example, "7" becomes "0007". A word with non-digits, or longer than the limit, is returned
  // unchanged.
  return std::string(settings::kPageNameLength - word.size(), '0') + std::string(word);
}

}  // namespace

bool isPageNumber(std::string_view s) {
  return !s.empty() && s.size() <= settings::kPageNameLength &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Request> parseRequest(const std::vector<std::string>& args) {
  std::string joined;
  // All arguments are joined with spaces and read as words, so {"0002 0005 PR"} and {"0002",
  // "0005"} both give first "0002" and last "0005". Words after the second are ignored. Fewer than
  // two words gives nullopt.
  for (const std::string& a : args) joined += a + " ";
  std::istringstream words(joined);
  Request r;
  if (!(words >> r.first >> r.last)) return std::nullopt;
  return r;
}

RangeError checkRange(std::string_view first, std::string_view last) {
  const std::string a = normalised(first), b = normalised(last);
  if (!settings::isPageName(a)) return RangeError::BadFirst;
  if (!settings::isPageName(b)) return RangeError::BadLast;
  // Four digits sort as their numbers, other names as text; a page number
  // and a name have no order the user could have meant.
  if (isPageNumber(a) == isPageNumber(b) && b < a) return RangeError::Backwards;
  return RangeError::None;
}

PageRange pageNamesInRange(std::string_view first, std::string_view last,
                           const std::vector<std::string>& existing) {
  PageRange range;
  range.error = checkRange(first, last);
  if (range.error != RangeError::None) return range;
  const std::string a = normalised(first), b = normalised(last);
  if (isPageNumber(a) && isPageNumber(b)) {
    // Every number from first to last is listed, whether or not its file exists. For example, 2
    // and 5 give 0002, 0003, 0004 and 0005.
    for (int n = std::stoi(a), end = std::stoi(b); n <= end; ++n) {
      char name[8];
      std::snprintf(name, sizeof name, "%04d", n);
      range.names.push_back(name);
    }
    return range;
  }
  // Only names that are valid page names and sort between a and b are kept. Sorting, removing
  // duplicates and capping then give at most kMaxPages, the lowest in text order.
  for (const std::string& e : existing) {
    if (settings::isPageName(e) && a <= e && e <= b) range.names.push_back(e);
  }
  std::sort(range.names.begin(), range.names.end());
  range.names.erase(std::unique(range.names.begin(), range.names.end()), range.names.end());
  if (range.names.size() > kMaxPages) range.names.resize(kMaxPages);
  return range;
}

std::string pageListText(const std::vector<std::string>& names, const std::vector<bool>& skipped,
                         size_t maxRuns) {
  std::string text;
  size_t runs = 0, notShown = 0;
  // For each skipped name, end moves forward to the last skipped neighbour, and the loop resumes
  // after it. For example, skipped flags F T T F T over a to e give "b～c、e".
  for (size_t i = 0; i < names.size() && i < skipped.size(); ++i) {
    if (!skipped[i]) continue;
    size_t end = i;
    while (end + 1 < names.size() && end + 1 < skipped.size() && skipped[end + 1]) ++end;
    if (runs < maxRuns) {
      if (runs > 0) text += "、";
      text += names[i];
      if (end > i) text += "～" + names[end];
    } else {
      // Runs past maxRuns are not listed. Their pages are counted into the trailing "ほか N ページ".
      notShown += end - i + 1;
    }
    ++runs;
    i = end;
  }
  if (notShown > 0) text += "、ほか " + std::to_string(notShown) + " ページ";
  return text;
}

}  // namespace kumi::sheetpress
