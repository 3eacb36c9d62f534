/*
 * Tests for page deletion: ReplaceText, checkRange turning two boxes into a page range, and
 * PageDeleter listing, deleting and reporting the page metafiles in settings.programs.dataDir. The
 * PageFolder fixture fills the data folder with pages, look-alikes, a folder named like a page and
 * a page outside it, so each test checks both what goes and what stays.
 */
#include "workbench/logic/page_delete.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

namespace fs = std::filesystem;
using testing::EditorFolder;
using Kind = RangeCheck::Kind;

TEST(PageDelete, ReplaceText) {
  // limit caps the number of replacements; 0 or below means 999. An empty search replaces nothing
  // and returns 0.
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    int limit;
    const char* result;
    int count;
  } cases[] = {
      {"0003.emf", ".emf", "    ", 999, "0003    ", 1},
      {"0002.EMF", ".emf", "    ", 999, "0002.EMF", 0},  // exact case only
      {"a.emf.emf", ".emf", "    ", 999, "a        ", 2},
      {"aaaa", "a", "b", 2, "bbaa", 2},
      {"aaaa", "a", "b", 0, "bbbb", 4},   // below 1 means 999
      {"aaa", "a", "aa", 999, "aaaaaa", 3},  // the search goes on after the replacement
      {"abc", "", "x", 999, "abc", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ReplaceText(text, c.search, c.replacement, c.limit), c.count) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(PageDelete, TheRangeOfTwoBoxes) {
  // The boxes are compared as text before they are read as numbers. So "9","10" fails the order
  // check while "0009","0010" passes, and "10","9" passes because "10" sorts before "9". Only four
  // characters are kept, so "12345" gives 1234. Signs, slashes and letters are NoNumber, and
  // leading blanks are accepted.
  struct Case {
    const char* first;
    const char* last;
    Kind kind;
    int from;
    int to;
  } cases[] = {
      {"0003", "0005", Kind::Ok, 3, 5},
      {"9", "10", Kind::Order, 0, 0},      // as texts "9" > "10"
      {"0009", "0010", Kind::Ok, 9, 10},
      {"10", "9", Kind::Ok, 10, 9},        // passes, and page 10 alone goes
      {"", "0005", Kind::Missing, 0, 0},
      {"0001", "", Kind::Missing, 0, 0},
      {"0003    ", "0004    ", Kind::Ok, 3, 4},  // list entries as they are picked
      {"12345", "12346", Kind::Ok, 1234, 1234},  // four characters are kept
      {"abc", "abd", Kind::NoNumber, 0, 0},
      {"-1", "0002", Kind::NoNumber, 0, 0},
      {"../0", "../9", Kind::NoNumber, 0, 0},
      {" 7", " 8", Kind::Ok, 7, 8},
  };
  for (const Case& c : cases) {
    const RangeCheck r = checkRange(c.first, c.last);
    EXPECT_EQ(r.kind, c.kind) << c.first << " " << c.last;
    if (c.kind != Kind::Ok) continue;
    EXPECT_EQ(r.first, c.from) << c.first;
    EXPECT_EQ(r.last, c.to) << c.first;
  }
  // firstText is the box text padded with spaces to four characters.
  EXPECT_EQ(checkRange("7", "8").firstText, "7   ");
}

// DataDir with pages, files that are no pages, a folder named like a page,
// and a page metafile outside DataDir.
class PageFolder : public ::testing::Test {
 protected:
  // Of these names, the four-digit ones ending in .emf in either case are pages; abcd.emf,
  // 0001x.emf, sk.dat and 0004.txt must survive every deletion.
  PageFolder() : f_("pagedel"), outside_("wb_pagedel_outside") {
    for (const char* name : {"0001.emf", "0002.EMF", "0003.emf", "0005.emf", "0009.emf", "0010.emf", "abcd.emf",
                             "0001x.emf", "sk.dat", "0004.txt"}) {
      f_.data().write(name, "x");
    }
    // A directory named like a page must not be deleted.
    fs::create_directory(f_.data().path() / "0006.emf");
    outside_.write("0007.emf", "x");
    // The stored form of the data folder, with its trailing separator.
    settings_.programs.dataDir = f_.data().stored();
  }
  bool has(const char* name) const { return fs::exists(f_.data().path() / name); }

  EditorFolder f_;
  kumi::testing::ScratchDir outside_;
  WorkbenchSettings settings_;
};

TEST_F(PageFolder, OnlyPageMetafilesAreListed) {
  // Lower-case ".emf" becomes four spaces in the listed name. 0002.EMF keeps its extension because
  // the replacement is exact-case, yet it is still listed as a page.
  EXPECT_EQ(PageDeleter(settings_).entries(),
            (std::vector<std::string>{"0001    ", "0002.EMF", "0003    ", "0005    ", "0009    ", "0010    "}));
}

TEST_F(PageFolder, AllDeletesEveryPageMetafileAndNothingElse) {
  // deleted counts only the page files removed: 6 here.
  const DeleteReport report = PageDeleter(settings_).deleteAll();
  EXPECT_EQ(report.deleted, 6);
  EXPECT_TRUE(report.undeletable.empty());
  EXPECT_TRUE(PageDeleter(settings_).entries().empty());
  for (const char* kept : {"abcd.emf", "0001x.emf", "sk.dat", "0004.txt", "0006.emf"}) EXPECT_TRUE(has(kept)) << kept;
  EXPECT_TRUE(outside_.exists("0007.emf"));
}

TEST_F(PageFolder, ARangeDeletesItsPagesAndSkipsTheMissing) {
  const std::pair<std::pair<const char*, const char*>, std::vector<const char*>> cases[] = {
      {{"0003", "0005"}, {"0003.emf", "0005.emf"}},  // 0004 is missing
      {{"0009", "0010"}, {"0009.emf", "0010.emf"}},
      {{"10", "9"}, {"0010.emf"}},
      {{"0002", "0002"}, {"0002.EMF"}},
      {{"0006", "0007"}, {}},  // a folder, and a page outside DataDir
  };
  // Each case rewrites the files it removed, so the cases do not depend on one another.
  for (const auto& [range, gone] : cases) {
    const RangeCheck r = checkRange(range.first, range.second);
    ASSERT_EQ(r.kind, Kind::Ok);
    const DeleteReport report = PageDeleter(settings_).deleteRange(r);
    EXPECT_EQ(report.deleted, static_cast<int>(gone.size())) << range.first;
    for (const char* name : gone) EXPECT_FALSE(has(name)) << name;
    EXPECT_TRUE(has("0006.emf"));
    EXPECT_TRUE(outside_.exists("0007.emf"));
    for (const char* name : gone) f_.data().write(name, "x");  // back for the next case
  }
  EXPECT_TRUE(has("0001.emf"));
}

TEST_F(PageFolder, AFileThatStaysIsReported) {
  // The injected remover returns false for 0003.emf, so that file stays and is reported by its
  // file name alone.
  const PageDeleter refusing(settings_, [](const std::string& path) { return !path.ends_with("0003.emf"); });
  const DeleteReport report = refusing.deleteAll();
  EXPECT_EQ(report.deleted, 5);
  EXPECT_EQ(report.undeletable, std::vector<std::string>{"0003.emf"});
  // The message is a heading followed by one CR LF line per name, and an empty report gives no
  // message at all.
  EXPECT_EQ(undeletableMessage(report), "次のファイルは削除できませんでした。\r\n0003.emf");
  EXPECT_EQ(undeletableMessage(DeleteReport{}), "");
}

TEST(PageDelete, AMissingDataDirFailsTheCheck) {
  WorkbenchSettings settings;
  // A path suffixed with the process id, so that no existing folder is hit.
  settings.programs.dataDir = "/nonexistent_kumi_dir_" + std::to_string(::getpid()) + "/";
  const Status s = PageDeleter(settings).check();
  EXPECT_FALSE(s);
  EXPECT_NE(s.error.find("パスが見つかりません。"), std::string::npos) << s.error;
}

TEST(PageDelete, PageFileNames) {
  // Page names are numbers padded with zeros to four digits. The check accepts the extension in
  // any case but needs exactly four characters before it and nothing after it.
  EXPECT_EQ(pageFileName(5), "0005.emf");
  EXPECT_EQ(pageFileName(1234), "1234.emf");
  EXPECT_TRUE(isPageMetafileName("0001.Emf"));
  EXPECT_FALSE(isPageMetafileName("0001.emf.tmp"));
  EXPECT_FALSE(isPageMetafileName("001.emf"));
}

}  // namespace
}  // namespace kumi::workbench
