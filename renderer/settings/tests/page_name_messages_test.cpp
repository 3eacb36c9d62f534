/*
 * Checks that the bad-page-name message puts the name on a second line as it stands, with control
 * and high bytes written as \xNN escapes and anything past forty characters cut to an ellipsis.
 */
#include "renderer/settings/page_name_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace kumi::settings {
namespace {

TEST(BadPageNameText, ShowsTheNameAsItStandsAndBounded) {
  struct Case { std::string name; std::string shown; };
  const Case cases[] = {
      {"../outside/x", "../outside/x"},
      {std::string("0\x00\n\x82\xa0", 5), "0\\x00\\x0A\\x82\\xA0"},  // nothing invisible
      {std::string(41, '9'), std::string(40, '9') + "…"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(badPageNameText(c.name), "ページ名が正しくありません。\n" + c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace kumi::settings
