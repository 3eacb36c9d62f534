/*
 * Tests for the function list texts. descriptionText joins a heading and its lines with lone CRs
 * and is empty past the last entry. Each list entry must match one grid button caption with its
 * ideographic spaces taken out, and purposeText must be three CR LF lines. helpTopicForFile maps
 * help file paths to topics.
 */
#include "workbench/logic/function_list.h"

#include <set>

#include <gtest/gtest.h>

namespace kumi::workbench {
namespace {

TEST(FunctionList, TheDescriptionIsTheHeadingAndItsLinesSeparatedByLoneCRs) {
  // The doubled CR after the heading gives a blank line.
  EXPECT_EQ(descriptionText(0), " 組  版：\r\r　　 編集プログラムにより実際に組版を行います。\r　　 組版レコードを出力します。");
  // The last entry has one line only.
  EXPECT_EQ(descriptionText(11), " 終  了：\r\r　　　プログラムを終了します。");
  EXPECT_EQ(descriptionText(12), "");
  // No description holds an LF, so each is broken by CRs alone.
  for (size_t i = 0; i < kFunctionCount; ++i) EXPECT_EQ(descriptionText(i).find('\n'), std::string::npos);
}

TEST(FunctionList, EntriesAreTheGridCaptionsWithoutTheirInnerSpaces) {
  std::set<std::string> captions;
  for (const ButtonPlace& b : kButtons) {
    // Only buttons in columns below 4 carry function captions.
    if (b.column >= 4) continue;
    std::string c(b.caption);
    // The ideographic space takes three bytes in UTF-8, hence erase(at, 3).
    for (size_t at; (at = c.find("　")) != std::string::npos;) c.erase(at, 3);
    captions.insert(c);
  }
  ASSERT_EQ(captions.size(), kFunctionCount);
  for (const FunctionEntry& e : functionEntries()) EXPECT_EQ(captions.count(std::string(e.listEntry)), 1u) << e.listEntry;
}

TEST(FunctionList, ThePurposeHasThreeLinesEachOpeningWithFourIdeographicSpaces) {
  const std::string text = purposeText();
  size_t lines = 0;
  for (size_t start = 0; start != std::string::npos; ++lines) {
    // Four ideographic spaces make 12 bytes.
    EXPECT_EQ(text.substr(start, 12), "　　　　");
    const size_t br = text.find("\r\n", start);
    start = br == std::string::npos ? br : br + 2;
  }
  EXPECT_EQ(lines, 3u);
}

}  // namespace
}  // namespace kumi::workbench

namespace kumi::workbench {
namespace {

TEST(HelpFiles, MapToTheWorkbenchsOwnTopics) {
  // Names ending in kumidesk map to the workbench topic with either separator; other names, even
  // an empty one, map to the guide.
  EXPECT_EQ(helpTopicForFile("C:\\SYS\\kumiguide.hlp"), HelpTopic::Guide);
  EXPECT_EQ(helpTopicForFile("C:\\SYS\\kumidesk"), HelpTopic::Workbench);
  EXPECT_EQ(helpTopicForFile("/opt/kumi/bin/kumidesk"), HelpTopic::Workbench);
  EXPECT_EQ(helpTopicForFile(""), HelpTopic::Guide);
}

}  // namespace
}  // namespace kumi::workbench
