/*
 * Runs DirectoryRun against the engine in a scratch run directory and checks what it produced:
 * page-file records as dump lines, status words and the calls themselves. CallLog sits between
 * DirectoryRun and prput through the Call hook. It records each call as the fields that differ
 * from the call before, followed by prput's result after " -> ". A golden of that log shows what
 * each step changed and what it carried over.
 */
#include "samples/demo3/directory_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/pagefile/page_file_reader.h"
#include "engine/tests/run_dir.h"
#include "platform/base/cp932.h"
#include "samples/membergen/members.h"
#include "tools/skdump/skdump_format.h"

namespace kumi::samples {
namespace {

using client::CallSet;
using engine::testing::RunDirectory;

// Each record becomes one skdump line. Bytes left after the last record fail the test here, so a
// truncated page file cannot pass.
std::vector<std::string> dumpOf(const std::filesystem::path& skDat) {
  pagefile::PageFileContents contents;
  EXPECT_TRUE(pagefile::readPageFile(skDat.string(), contents));
  EXPECT_EQ(contents.trailingBytes, 0u);
  std::vector<std::string> lines;
  for (const auto& r : contents.records) lines.push_back(tools::formatRecord(r));
  return lines;
}

// A dump line starts with the four-digit page, such as "0098", so the set holds the distinct pages
// written.
std::set<std::string> pagesOf(const std::vector<std::string>& dump) {
  std::set<std::string> pages;
  for (const auto& line : dump) pages.insert(line.substr(0, 4));
  return pages;
}

// The leading space keeps a key from matching the end of a longer one. The value starts key.size()
// + 2 past the space, stoi stops at the next space, and -1 means the key is absent.
int valueOf(const std::string& line, const std::string& key) {
  const auto at = line.find(" " + key + "=");
  if (at == std::string::npos) return -1;
  return std::stoi(line.substr(at + key.size() + 2));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares with a golden file reviewed by hand; KUMI_UPDATE_GOLDEN=1
// rewrites it instead (then review the difference before committing).
void expectGolden(const std::vector<std::string>& lines, const std::string& name) {
  const std::filesystem::path golden = std::filesystem::path(DEMO3_GOLDEN_DIR) / name;
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  // Only the variable's presence is checked, so any value, even 0, rewrites the golden and the
  // test passes.
  if (std::getenv("KUMI_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << text;
    return;
  }
  const auto want = linesOf(readFile(golden));
  // A missing or empty golden stops the test instead of comparing nothing.
  ASSERT_FALSE(want.empty()) << golden;
  // Lines are compared only up to the shorter list, so extra or missing lines show up only in the
  // size check.
  EXPECT_EQ(lines.size(), want.size()) << name;
  for (size_t i = 0; i < std::min(lines.size(), want.size()); ++i) {
    EXPECT_EQ(lines[i], want[i]) << name << " line " << i + 1;
  }
}

// Two members written by hand: the first with everything, its name of two
// and two characters spread over seven cells; the second without postal
// codes or workplace, with a one-character family name and a home address
// too long for its line.
std::vector<Member> handMembers() {
  Member a;
  a.name = "木村　由美";
  a.homePostal = "463-9178";
  a.homeAddress[0] = "福岡県みどり市";
  a.homeAddress[1] = "緑が丘８丁目１９番９号";
  a.homeAddress[2] = "ハイム青葉６０６号";
  a.homeTel = "0977-08-2302";
  a.club = "写真部";
  a.workplace = "ひかり薬品株式会社";
  a.position = "人事課　課長";
  a.workPostal = "638-6147";
  a.workAddress[0] = "東京都若葉市";
  a.workAddress[1] = "中央６丁目５番";
  a.workAddress[2] = "";
  a.workTel = "0971-27-5512";
  Member b;
  b.name = "林　翔";
  b.homeAddress[0] = "神奈川県川辺郡水穂町";
  b.homeAddress[1] = "西大通り３丁目２８番１１号";
  b.homeAddress[2] = "グランドパレス桜ヶ丘ステーションフロントタワー東棟１２０５号室";
  b.homeTel = "045-123-4567";
  return {a, b};
}

// Titles{} gives the title record, so an empty member list yields a file holding that record
// alone.
void writeSample(const RunDirectory& run, const std::vector<Member>& members) {
  const auto bytes = directoryFile(Titles{}, members);
  std::ofstream(run.path() / "SAMPLE.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every call as the fields that changed since the call before it (the
// first against the values a window loads with), text in UTF-8.
class CallLog {
 public:
  // The lambda captures this, so the CallLog must outlive every call made through it. The fields
  // are recorded before prput, so they are the ones sent, and the result is appended to the line
  // just pushed.
  DirectoryRun::Call recorder() {
    return [this](CallSet& s) {
      record(s);
      const int32_t result = client::prput(s);
      if (!lines_.empty()) lines_.back() += " -> " + std::to_string(result);
      return result;
    };
  }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::map<std::string, std::string>>& calls() const { return calls_; }

 private:
  // Control bytes and DEL become \xNN so they stay visible in a golden line; the rest is read as
  // code page 932 and converted to UTF-8.
  static std::string shown(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
      if (c < 0x20 || c == 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
      } else {
        out += static_cast<char>(c);
      }
    }
    return platform::cp932ToUtf8Lossy(out);
  }
  // The two-digit prefixes make std::map keep the fields in call order, and record drops them.
  // Text values are quoted and numbers are bare, so an empty text still shows as two quotes.
  static std::map<std::string, std::string> fields(const CallSet& s) {
    const auto q = [](const client::FixedField& f) { return "\"" + shown(f.value()) + "\""; };
    return {{"01cmd", q(s.command)},        {"02sel", q(s.resultSelector)},
            {"03sd", q(s.sizeDownFlag)},    {"04kind", q(s.recordKind)},
            {"05page", q(s.pageNumber)},    {"06size", q(s.charSize)},
            {"07font", q(s.fontCode)},      {"08digit", q(s.digitMode)},
            {"09keep", q(s.keepTogether)},  {"10place", q(s.placeSize)},
            {"11ws", q(s.widthScale)},      {"12hs", q(s.heightScale)},
            {"13x", std::to_string(s.originX)},
            {"14y", std::to_string(s.originY)},
            {"15ext", std::to_string(s.blockExtent)},
            {"16balign", q(s.blockAlign)},  {"17ropen", q(s.rubyOpen)},
            {"18pitch", std::to_string(s.linePitch)},
            {"19len", std::to_string(s.lineLength)},
            {"20ctr", std::to_string(s.lineCounter)},
            {"21rclose", q(s.rubyClose)},   {"22brk", q(s.breakChar)},
            {"23align", q(s.lineAlign)},    {"24trim", q(s.spaceTrim)},
            {"25rtype", q(s.ruleType)},     {"26rstyle", q(s.ruleStyle)},
            {"27c1", std::to_string(s.coord1)},
            {"28c2", std::to_string(s.coord2)},
            {"29c3", std::to_string(s.coord3)},
            {"30c4", std::to_string(s.coord4)},
            {"31text", "\"" + shown(s.text) + "\""}};
  }
  void record(const CallSet& s) {
    const auto now = fields(s);
    // The first call is compared with a fresh CallSet, and every later call with the fields of the
    // call before it.
    const auto before = calls_.empty() ? fields(CallSet()) : calls_.back();
    std::string line = std::to_string(calls_.size() + 1);
    for (const auto& [key, value] : now) {
      if (before.at(key) != value) line += " " + key.substr(2) + "=" + value;
    }
    lines_.push_back(line);
    calls_.push_back(now);
  }

  std::vector<std::string> lines_;
  std::vector<std::map<std::string, std::string>> calls_;
};

TEST(DirectoryRun, CallsOfATwoMemberRunFieldByField) {
  RunDirectory run("demo3_calls");
  run.writeWinprm(run.windowsPath());
  writeSample(run, handMembers());
  CallSet s;
  CallLog log;
  DirectoryRun directory(s, {}, log.recorder());
  ASSERT_TRUE(directory.run());
  expectGolden(log.lines(), "calls.golden");
}

TEST(DirectoryRun, FirstPageFurnitureAsGolden) {
  RunDirectory run("demo3_furniture");
  run.writeWinprm(run.windowsPath());
  writeSample(run, {});  // the titles only: one page of furniture
  CallSet s;
  DirectoryRun directory(s);
  ASSERT_TRUE(directory.run());
  EXPECT_EQ(directory.pagesWritten(), 1);
  expectGolden(dumpOf(run.skDat()), "furniture.golden");
}

TEST(DirectoryRun, MemberRowAsGolden) {
  RunDirectory run("demo3_row");
  run.writeWinprm(run.windowsPath());
  writeSample(run, {});
  CallSet s;
  DirectoryRun(s).run();
  // The titles-only run gives the count of furniture records. The second run, with one member,
  // rewrites the same sk.dat, and dropping that many leading lines leaves the member row's
  // records, provided the furniture comes first and keeps its count.
  const size_t furniture = dumpOf(run.skDat()).size();
  writeSample(run, {handMembers()[0]});
  DirectoryRun(s).run();
  auto lines = dumpOf(run.skDat());
  ASSERT_GT(lines.size(), furniture);
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(furniture));
  expectGolden(lines, "member_row.golden");
}

TEST(DirectoryRun, TwelveMembersAPageAndNoEmptyPageAtTheEnd) {
  struct Case {
    uint32_t members;
    std::set<std::string> pages;
    std::vector<std::string> status;
  };
  // Pages start at 98 and hold twelve members each: 13 members give 98 and 99, 25 give a third
  // page, and 0 or 12 give a single page. The status gets the start word and then one word per
  // page.
  const Case cases[] = {
      {0, {"0098"}, {"編集開始", "ページ終了98"}},
      {12, {"0098"}, {"編集開始", "ページ終了98"}},
      {13, {"0098", "0099"}, {"編集開始", "ページ終了98", "ページ終了99"}},
      {24, {"0098", "0099"}, {"編集開始", "ページ終了98", "ページ終了99"}},
      {25, {"0098", "0099", "0100"}, {"編集開始", "ページ終了98", "ページ終了99", "ページ終了100"}},
  };
  for (const auto& c : cases) {
    RunDirectory run("demo3_pages");
    run.writeWinprm(run.windowsPath());
    writeSample(run, makeMembers(7, c.members));
    CallSet s;
    std::vector<std::string> status;
    DirectoryRun directory(s, [&](const std::string& t) { status.push_back(t); });
    ASSERT_TRUE(directory.run());
    const auto dump = dumpOf(run.skDat());
    EXPECT_EQ(pagesOf(dump), c.pages) << c.members << " members";
    EXPECT_EQ(status, c.status) << c.members << " members";
    EXPECT_EQ(directory.pagesWritten(), static_cast<int>(c.pages.size()));
    // Each page has twelve pictures at most, the rows' tops from 488 on.
    for (const auto& page : c.pages) {
      std::vector<int> tops;
      for (const auto& line : dump) {
        // rfind at position 0 acts as a starts-with test, selecting this page's G1 lines.
        if (line.rfind(page + " G1", 0) == 0) tops.push_back(valueOf(line, "y"));
      }
      ASSERT_LE(tops.size(), 12u);
      // Row i's top is 488 + 312 * i, so the twelfth row sits at 488 + 312 * 11 = 3920.
      for (size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(tops[i], 488 + 312 * static_cast<int>(i));
    }
  }
}

TEST(DirectoryRun, ANewPageStartsWithItsRulesAndTurnsItsTitle) {
  RunDirectory run("demo3_page_change");
  run.writeWinprm(run.windowsPath());
  writeSample(run, makeMembers(7, 13));
  CallSet s;
  CallLog log;
  ASSERT_TRUE(DirectoryRun(s, {}, log.recorder()).run());
  // After the twelfth member's picture: the outer box of page 99.
  const auto& calls = log.calls();
  size_t pictures = 0, i = 0;
  // Counts picture calls, those of kind GM, up to the twelfth; i then indexes the call right after
  // it.
  for (; i < calls.size() && pictures < 12; ++i) pictures += calls[i].at("04kind") == "\"GM\"";
  ASSERT_LT(i, calls.size());
  EXPECT_EQ(calls[i].at("04kind"), "\"K \"");
  EXPECT_EQ(calls[i].at("25rtype"), "\"B\"");
  EXPECT_EQ(calls[i].at("05page"), "\"99  \"");
  const auto dump = dumpOf(run.skDat());
  const auto firstOf99 = std::find_if(dump.begin(), dump.end(),
                                      [](const std::string& l) { return l.rfind("0099", 0) == 0; });
  ASSERT_NE(firstOf99, dump.end());
  // Page 99's first record is its outer box, running from x 144 to 3088, that is 144 + 2944, the
  // right edge the title check below uses.
  EXPECT_EQ(*firstOf99, "0099 K1   y1=174 x1=144 y2=4232 x2=3088 fill=T line=A shape=B");
  // The title: from the left edge on even pages, to the right edge on odd ones.
  std::map<std::string, std::pair<int, int>> titleSpan;
  for (const auto& line : dump) {
    // Title characters are found by their dump form at y=96, and the smallest and largest x are
    // kept for each page.
    if (line.find(" CHR  y=96 ") == std::string::npos) continue;
    const int x = valueOf(line, "x");
    auto [it, fresh] = titleSpan.emplace(line.substr(0, 4), std::make_pair(x, x));
    if (!fresh) it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
  }
  ASSERT_EQ(titleSpan.size(), 2u);
  EXPECT_EQ(titleSpan["0098"].first, 144);
  EXPECT_GT(titleSpan["0099"].first, 144);
  // "版" is the last character, 48 units wide: it ends at the right edge.
  EXPECT_EQ(titleSpan["0099"].second + 48, 144 + 2944);
}

TEST(DirectoryRun, PostalCodesFollowTheirMarkOrTheAddressStartsAtTheColumn) {
  RunDirectory run("demo3_postal");
  run.writeWinprm(run.windowsPath());
  writeSample(run, handMembers());
  CallSet s;
  CallLog log;
  ASSERT_TRUE(DirectoryRun(s, {}, log.recorder()).run());
  const auto& calls = log.calls();
  const auto& lines = log.lines();
  std::vector<size_t> marks;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].at("31text") == "\"〒\"") marks.push_back(i);
  }
  // Only the first member has postal codes: two marks.
  ASSERT_EQ(marks.size(), 2u);
  for (size_t m : marks) {
    // The number after "-> " is prput's return. For a mark it is the mark's x plus 48, and the
    // call for the postal code starts there.
    const int returned = std::stoi(lines[m].substr(lines[m].rfind("-> ") + 3));
    EXPECT_EQ(returned, std::stoi(calls[m].at("13x")) + 48);
    EXPECT_EQ(std::stoi(calls[m + 1].at("13x")), returned);
  }
  // The workplace address starts 48 units after its postal code.
  const int codeEnd = std::stoi(lines[marks[1] + 1].substr(lines[marks[1] + 1].rfind("-> ") + 3));
  // The call after the second mark writes the workplace code and returns where it ends. The
  // address call after that starts 48 further on, and its length reaches x 2848.
  EXPECT_EQ(std::stoi(calls[marks[1] + 2].at("13x")), codeEnd + 48);
  EXPECT_EQ(std::stoi(calls[marks[1] + 2].at("19len")), 2848 - (codeEnd + 48));
  // The second member's addresses: at 192 and 1544, the workplace line 1304 long.
  std::vector<const std::map<std::string, std::string>*> reduced;
  // Four calls carry size-down flag S. In call order the third and fourth are checked as the
  // second member's addresses, and 1544 + 1304 = 2848 gives the same right end as above.
  for (const auto& c : calls) {
    if (c.at("03sd") == "\"S\"") reduced.push_back(&c);
  }
  ASSERT_EQ(reduced.size(), 4u);
  EXPECT_EQ(reduced[2]->at("13x"), "192");
  EXPECT_EQ(reduced[3]->at("13x"), "1544");
  EXPECT_EQ(reduced[3]->at("19len"), "1304");
  const auto dump = dumpOf(run.skDat());
  // The page file also holds exactly two marks, one for each call that sent one.
  EXPECT_EQ(std::count_if(dump.begin(), dump.end(),
                          [](const std::string& l) { return l.find("\"〒\"") != std::string::npos; }),
            2);
}

TEST(DirectoryRun, AMissingDataFileIsSaidAndTheOldPageFileStays) {
  RunDirectory run("demo3_missing");
  run.writeWinprm(run.windowsPath());
  std::ofstream(run.skDat(), std::ios::binary) << "earlier run";
  kumi::testing::MessageLog messages;
  CallSet s;
  std::vector<std::string> status;
  DirectoryRun directory(s, [&](const std::string& t) { status.push_back(t); });
  EXPECT_FALSE(directory.run());
  EXPECT_EQ(messages.lines(), std::vector<std::string>{"エラー\t編集ファイルが見つかりません。"});
  // No status word at all: the run stops before the start word.
  EXPECT_TRUE(status.empty());
  EXPECT_EQ(readFile(run.skDat()), "earlier run");
}

// Data that is not what the layout promises still gives pages.
TEST(DirectoryRun, ShortEmptyAndNonShiftJisRecordsGivePages) {
  std::string noZeros(1000, 'A');
  std::string highBytes;
  for (int i = 0; i < 3000; ++i) highBytes += static_cast<char>(0x80 + (i * 37) % 128);
  std::string leadBytes(2000, '\x81');
  std::string mixed = std::string(1000, '\0') + std::string(10, '\xFF') + std::string(995, '\x82');
  struct Case {
    const char* what;
    std::string bytes;
    size_t pages;
  };
  // Each case is a whole SAMPLE.DAT that still opens, so run returns true and writes at least one
  // page. The 14000 zero bytes are the title record and thirteen empty members, one more than a
  // page holds, hence two pages.
  const Case cases[] = {
      {"empty file", "", 1},
      {"a title record cut short", std::string(10, 'T'), 1},
      {"no zero byte anywhere", noZeros + noZeros + noZeros, 1},
      {"bytes that are not Shift_JIS", highBytes, 1},
      {"lead bytes only", leadBytes, 1},
      {"a member cut short after ten bytes", mixed, 1},
      {"thirteen empty members", std::string(14000, '\0'), 2},
  };
  for (const auto& c : cases) {
    RunDirectory run("demo3_hostile");
    run.writeWinprm(run.windowsPath());
    std::ofstream(run.path() / "SAMPLE.DAT", std::ios::binary) << c.bytes;
    kumi::testing::MessageLog messages;
    CallSet s;
    DirectoryRun directory(s);
    ASSERT_TRUE(directory.run()) << c.what;
    EXPECT_EQ(pagesOf(dumpOf(run.skDat())).size(), c.pages) << c.what;
    EXPECT_EQ(directory.pagesWritten(), static_cast<int>(c.pages)) << c.what;
  }
}

}  // namespace
}  // namespace kumi::samples
