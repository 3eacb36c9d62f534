/*
 * Runs isPageName on each listed name and compares the result with the expected verdict, printing
 * the name on a mismatch.
 */
#include "renderer/settings/page_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kumi::settings {
namespace {

struct NameCase {
  std::string name;
  bool valid;
};

class PageNameCheck : public ::testing::TestWithParam<NameCase> {};

TEST_P(PageNameCheck, AcceptsOnlyFourPlainCharacters) {
  EXPECT_EQ(isPageName(GetParam().name), GetParam().valid) << GetParam().name;
}

// The cases cover lengths 3 to 5, the empty name, separators, a colon, a blank, a quote, a star,
// DEL and high bytes. The NUL case is built with an explicit length so the name keeps all four
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, PageNameCheck,
    ::testing::Values(NameCase{"0001", true}, NameCase{"9999", true}, NameCase{"A-01", true},
                      NameCase{"..ab", true}, NameCase{"001", false}, NameCase{"00001", false},
                      NameCase{"", false}, NameCase{"../x", false}, NameCase{"a\\bc", false},
                      NameCase{"C:01", false}, NameCase{"00 1", false},
                      NameCase{std::string("00\x00" "1", 4), false},
                      NameCase{"00\"1", false}, NameCase{"0*01", false},
                      NameCase{"\x82\xa0" "01", false}, NameCase{"00\x7f" "1", false}));

}  // namespace
}  // namespace kumi::settings
