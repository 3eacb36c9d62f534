// sheetpress's command line and page range: which words make a range, the
// names it covers, and how the pages left out are listed.
#include "sheetpress/page_range.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kumi::sheetpress {
namespace {

// The words may come as separate arguments or as one string with leading spaces, split on spaces.
// A single word, or none, is no request.
TEST(Request, TakesTheWordsHoweverTheyArrive) {
  const auto split = parseRequest({"0001", "0003", "PR"});
  ASSERT_TRUE(split);
  EXPECT_EQ(split->first, "0001");
  EXPECT_EQ(split->last, "0003");
  const auto joined = parseRequest({"    0004 0012 PR"});
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->first, "0004");
  EXPECT_EQ(joined->last, "0012");
  EXPECT_FALSE(parseRequest({"0001"}));
  EXPECT_FALSE(parseRequest({}));
}

// `existing` is the stem list handed to `pageNamesInRange`, and `names` is what it must return.
// `error` is left at None for a range that is accepted.
struct RangeCase {
  std::string first, last;
  std::vector<std::string> existing;
  std::vector<std::string> names;
  RangeError error = RangeError::None;
};

// Names the case "first-last" in test names and failures.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.first << "-" << c.last; }

class Range : public ::testing::TestWithParam<RangeCase> {};

// `checkRange` alone must refuse exactly what `pageNamesInRange` refuses, so the two cannot drift
// apart.
TEST_P(Range, NamesThePagesFromFirstToLast) {
  const RangeCase& k = GetParam();
  const PageRange r = pageNamesInRange(k.first, k.last, k.existing);
  EXPECT_EQ(r.names, k.names);
  EXPECT_EQ(r.error, k.error);
  EXPECT_EQ(checkRange(k.first, k.last), k.error);
}

// The stems are out of order and mix in near misses ("A00", "A001x", "B000") and names no file may
// have ("A0/1", and "A" followed by byte 1). Only the good names from A001 to A003 may come back,
// and in order.
const std::vector<std::string> kStems = {"A003", "B000", "A001", "0001", "A002", "A0/1", "A00",
                                         "A001x", "A\01"};

// Numbers are padded to four digits, so "12" gives "0012", and "4" to "0002" is compared as 4 to 2
// and runs backwards. Five digits, path separators, a drive colon, a minus sign and an embedded
// NUL are refused; the NUL case is built with an explicit length of 4 so the NUL survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, Range,
    ::testing::Values(RangeCase{"0001", "0003", {}, {"0001", "0002", "0003"}},
                      RangeCase{"0009", "0011", {}, {"0009", "0010", "0011"}},
                      RangeCase{"0007", "0007", {}, {"0007"}},
                      RangeCase{"12", "13", {}, {"0012", "0013"}},
                      RangeCase{"0", "2", {}, {"0000", "0001", "0002"}},
                      // Only names that may stand in a file name are taken.
                      RangeCase{"A001", "A003", kStems, {"A001", "A002", "A003"}},
                      RangeCase{"0003", "0001", {}, {}, RangeError::Backwards},
                      RangeCase{"4", "0002", {}, {}, RangeError::Backwards},
                      RangeCase{"A003", "A001", kStems, {}, RangeError::Backwards},
                      RangeCase{"0", "99999", {}, {}, RangeError::BadLast},
                      RangeCase{"../outside/x", "9999", kStems, {}, RangeError::BadFirst},
                      RangeCase{"0001", "../x", kStems, {}, RangeError::BadLast},
                      RangeCase{"..\\x", "0001", {}, {}, RangeError::BadFirst},
                      RangeCase{"A:01", "0001", {}, {}, RangeError::BadFirst},
                      RangeCase{"-1", "0001", {}, {}, RangeError::BadFirst},
                      RangeCase{std::string("00\x00" "1", 4), "0002", {}, {}, RangeError::BadFirst}));

// Consecutive skipped pages collapse to "first～last" and runs are joined by "、". After `maxRuns`
// runs the remaining pages are counted instead: with 1, 3, 5 and 7 skipped and two runs allowed, 5
// and 7 become "ほか 2 ページ". Nothing skipped gives "".
TEST(PageList, NamesRunsOfPagesBriefly) {
  const std::vector<std::string> n = {"1", "2", "3", "4", "5", "6", "7"};
  struct Case { std::vector<bool> skipped; size_t maxRuns; std::string text; };
  const Case cases[] = {
      {{false, true, false, false, false, false, false}, 10, "2"},
      {{false, true, true, true, false, false, true}, 10, "2～4、7"},
      {{true, false, true, false, true, false, true}, 2, "1、3、ほか 2 ページ"},
      {{true, true, true, true, true, true, true}, 10, "1～7"},
      {{false, false, false, false, false, false, false}, 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pageListText(n, c.skipped, c.maxRuns), c.text);
}

}  // namespace
}  // namespace kumi::sheetpress
