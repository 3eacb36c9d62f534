// cdemo's run on small files of our own: what lands in the page file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/pagefile/page_file_reader.h"
#include "engine/tests/run_dir.h"
#include "samples/cdemo/member_list.h"
#include "samples/membergen/members.h"
#include "testing/message_log.h"
#include "tools/skdump/skdump_format.h"

namespace kumi::samples::cdemo {
namespace {

using samples::Member;

using engine::testing::RunDirectory;
using kumi::testing::MessageLog;

// sample.dat with the generator's first `count` members.
std::string sampleFile(const std::vector<Member>& members) {
  const std::vector<uint8_t> bytes = memberListFile(Titles{}, members);
  return std::string(bytes.begin(), bytes.end());
}
std::string sampleFile(int count) { return sampleFile(makeMembers(1, static_cast<uint32_t>(count))); }

struct ListRun {
  int status = 0;
  std::vector<std::string> dump;
  std::string messages;
};

ListRun runOn(const std::string& fileBytes, bool withFile = true) {
  RunDirectory dir("cdemo_list");
  dir.writeWinprm(dir.windowsPath());
  if (withFile) std::ofstream(dir.path() / "sample.dat", std::ios::binary) << fileBytes;
  MessageLog log;
  client::CallSet set;
  ListRun run;
  run.status = runMemberList(set);
  run.messages = log.text();
  pagefile::PageFileContents contents;
  if (pagefile::readPageFile(dir.skDat().string(), contents)) {
    for (const auto& r : contents.records) run.dump.push_back(tools::formatRecord(r));
  }
  return run;
}

size_t count(const std::vector<std::string>& dump, const std::string& part) {
  return static_cast<size_t>(std::count_if(dump.begin(), dump.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

std::vector<std::string> pagesOf(const std::vector<std::string>& dump) {
  std::vector<std::string> pages;
  for (const std::string& l : dump) {
    const std::string page = l.substr(0, 4);
    if (pages.empty() || pages.back() != page) pages.push_back(page);
  }
  return pages;
}

TEST(CdemoList, AMissingFileIsReportedAndNoRunIsOpened) {
  const ListRun run = runOn("", false);
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.messages, "エラー\t編集ファイルが見つかりません。\n");
  EXPECT_TRUE(run.dump.empty());
}

TEST(CdemoList, EndsWithItsMessage) {
  const ListRun run = runOn(sampleFile(1));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.messages, "メッセージ\t編集終了しました。\n");
}

// Twelve members fill page 0089; the thirteenth starts 0090 with its own
// furniture; a list that ends with a full page has no empty page after it.
TEST(CdemoList, PagesChangeAfterTwelveMembers) {
  struct Case {
    int members;
    std::vector<std::string> pages;
  };
  const Case cases[] = {{0, {"0089"}}, {12, {"0089"}}, {13, {"0089", "0090"}}, {25, {"0089", "0090", "0091"}}};
  for (const Case& c : cases) {
    const ListRun run = runOn(sampleFile(c.members));
    EXPECT_EQ(pagesOf(run.dump), c.pages) << c.members << " members";
    // Every page has its box.
    EXPECT_EQ(count(run.dump, "K1   y1=174 x1=144 y2=4232 x2=3088"), c.pages.size()) << c.members;
  }
}

TEST(CdemoList, AMemberWithoutPostalCodesGetsNeitherMarkNorCode) {
  Member with = makeMember(1, 0);
  ASSERT_FALSE(with.homePostal.empty());
  ASSERT_FALSE(with.workPostal.empty());
  Member without = with;
  without.homePostal.clear();
  without.workPostal.clear();
  EXPECT_EQ(count(runOn(sampleFile({with})).dump, "\"〒\""), 2u);
  EXPECT_EQ(count(runOn(sampleFile({without})).dump, "\"〒\""), 0u);
}

// The code starts where the mark's composition ended, in single-byte characters.
TEST(CdemoList, ThePostalCodeFollowsTheMark) {
  const ListRun run = runOn(sampleFile(1));
  const auto mark = std::find_if(run.dump.begin(), run.dump.end(),
                                 [](const std::string& l) { return l.find("\"〒\"") != std::string::npos; });
  ASSERT_NE(mark, run.dump.end());
  EXPECT_NE(mark->find("y=620 x=192 "), std::string::npos) << *mark;
  ASSERT_NE(mark + 1, run.dump.end());
  EXPECT_NE((mark + 1)->find("y=620 x=240 "), std::string::npos) << *(mark + 1);
  EXPECT_NE((mark + 1)->find(" cls=A "), std::string::npos) << *(mark + 1);
}

// Every field stays on its line: within each of a row's three lines, the
// characters of one size and width share one position across the line (a
// text broken onto a second line would not). Addresses too long for their
// line are set smaller or narrower instead.
TEST(CdemoList, AddressesStayOnTheirLine) {
  const ListRun run = runOn(sampleFile(24));
  std::map<std::string, std::set<int>> ys;  // page, row, line, size and scale -> positions
  size_t narrowed = 0;
  for (const std::string& l : run.dump) {
    if (l.compare(5, 3, "CHR") != 0) continue;
    const int y = std::stoi(l.substr(l.find(" y=") + 3));
    if (y < kFirstRowY || y >= kFirstRowY + kMembersPerPage * kRowPitch) continue;
    const int row = (y - kFirstRowY) / kRowPitch;
    const int line = (y - kFirstRowY - row * kRowPitch) / 104;
    const size_t size = l.find(" size=");
    const size_t scale = l.find(" scale=");
    const std::string key = l.substr(0, 4) + " row " + std::to_string(row) + " line " +
                            std::to_string(line) + l.substr(size, l.find(' ', size + 1) - size) +
                            l.substr(scale, l.find(' ', scale + 1) - scale);
    ys[key].insert(y);
    if (l.find(" scale=0/0 ") == std::string::npos) ++narrowed;
  }
  EXPECT_GE(ys.size(), 24u * 3);
  for (const auto& [key, at] : ys) EXPECT_EQ(at.size(), 1u) << key;
  EXPECT_GT(narrowed, 0u) << "the generator's long addresses";
}

// Whatever the file holds, the list is set or a message says why; never a crash.
TEST(CdemoList, HostileFilesGivePagesOrAMessage) {
  std::string notSjis = sampleFile(2);
  for (size_t i = 1000; i < notSjis.size(); i += 7) notSjis[i] = static_cast<char>(0x80 + i % 0x80);
  const std::string noNuls(2500, '\x82');  // lead bytes all through, fields without an end
  const std::string cases[] = {
      "",                                        // empty: the furniture of one page
      std::string(10, 'x'),                      // a title record of 10 bytes
      sampleFile(1).substr(0, 1400),  // a short last record
      notSjis, noNuls};
  for (const std::string& bytes : cases) {
    const ListRun run = runOn(bytes);
    EXPECT_EQ(run.status, 0) << bytes.size();
    EXPECT_EQ(run.messages, "メッセージ\t編集終了しました。\n") << bytes.size();
    EXPECT_EQ(pagesOf(run.dump).front(), "0089") << bytes.size();
  }
}

}  // namespace
}  // namespace kumi::samples::cdemo
