/*
 * Checks that fileMessageText puts the text for kPathNotFound on its first line and the absolute,
 * normalised path on the second.
 */
#include "platform/base/file_message.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/paths.h"

namespace kumi::platform {
namespace {

TEST(FileMessage, NamesTheAbsolutePathLookedAtBelowTheText) {
  const std::string here = currentDirectory();  // ends with "/"
  struct Case { const char* path; std::string shown; };
  // A drive letter is dropped and backslashes become slashes. A relative path is joined to the
  // current folder, with "." and ".." folded away.
  const Case cases[] = {
      {"/kumi/data/0001.emf", "/kumi/data/0001.emf"},
      {"C:\\kumi\\bin\\WINPRM.cfg", "/kumi/bin/WINPRM.cfg"},
      {"WINPRM.cfg", here + "WINPRM.cfg"},  // a bare name: the current folder
      {"data/../bin/./winpage.cfg", here + "bin/winpage.cfg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileMessageText(kPathNotFound, c.path), "パスが見つかりません。\n" + c.shown) << c.path;
  }
}

}  // namespace
}  // namespace kumi::platform
