// The record entry points through the real engine, as a client calls them:
// each defines the table its record names, and the composition shows it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/pagefile/page_file_reader.h"
#include "engine/tests/call_builder.h"
#include "engine/tests/run_dir.h"
#include "kumi/kumibind.h"
#include "kumi/sssub5.h"
#include "tools/skdump/skdump_format.h"

extern "C" {
typedef int32_t (*KumiRecordEntry)(char*);
extern const KumiRecordEntry kumiRecordEntries[16];
}

namespace {

using kumi::engine::testing::CallBuilder;
using kumi::engine::testing::MessageLog;
using kumi::engine::testing::RunDirectory;

using Entry = int32_t (*)(char*);

struct NamedEntry {
  const char* name;
  Entry entry;
};

// In the order of kumibind.h.
const NamedEntry kEntries[16] = {
    {"vbbrmvf", vbbrmvf}, {"vbbumvf", vbbumvf}, {"vbcamvf", vbcamvf}, {"vbdemvf", vbdemvf},
    {"vbdsmvf", vbdsmvf}, {"vbffmvf", vbffmvf}, {"vbgamvf", vbgamvf}, {"vbgmmvf", vbgmmvf},
    {"vbgtmvf", vbgtmvf}, {"vbhtmvf", vbhtmvf}, {"vbkzmvf", vbkzmvf}, {"vbpdmvf", vbpdmvf},
    {"vbrbmvf", vbrbmvf}, {"vbrjmvf", vbrjmvf}, {"vbtamvf", vbtamvf}, {"vbtbmvf", vbtbmvf}};

int32_t define(Entry entry, std::string record) { return entry(record.data()); }

int32_t callEntry(CallBuilder& b) {
  const kumi::engine::CallArgs a = b.args();
  return sssub5(a.command, a.resultSelector, a.sizeDownFlag, a.recordKind, a.pageNumber,
                a.charSize, a.fontCode, a.digitMode, a.keepTogether, a.placeSize, a.widthScale,
                a.heightScale, a.originX, a.originY, a.blockExtent, a.blockAlign, a.rubyOpen,
                a.linePitch, a.lineLength, a.lineCounter, a.rubyClose, a.breakChar, a.lineAlign,
                a.spaceTrim, a.ruleType, a.ruleStyle, a.coord1, a.coord2, a.coord3, a.coord4,
                a.text);
}

// One run that sets `sjis` at x 400, Q12 flush left, and the dump of its page file.
std::vector<std::string> composed(const std::string& sjis) {
  RunDirectory run("kumibind_run");
  run.writeWinprm(run.windowsPath());
  CallBuilder open;
  open.command = "O ";
  callEntry(open);
  CallBuilder text;
  text.lineAlign = "B";
  text.withText(sjis);
  callEntry(text);
  CallBuilder close;
  close.command = "C ";
  callEntry(close);
  kumi::pagefile::PageFileContents contents;
  EXPECT_TRUE(kumi::pagefile::readPageFile(run.skDat().string(), contents));
  std::vector<std::string> lines;
  for (const auto& r : contents.records) lines.push_back(kumi::tools::formatRecord(r));
  return lines;
}

// The x of every character record, in order.
std::vector<int> xs(const std::vector<std::string>& lines) {
  std::vector<int> out;
  for (const std::string& l : lines) {
    const size_t at = l.find(" x=");
    if (l.compare(5, 3, "CHR") == 0 && at != std::string::npos) out.push_back(std::stoi(l.substr(at + 3)));
  }
  return out;
}

const std::string kDai = "\x91\xe5";    // 大
const std::string kNaka = "\x92\x86";   // 中
const std::string kParen = "\x81\x69";  // （

// Tables stay defined for the whole process: every test leaves PD and CA empty.
class KumibindEngine : public ::testing::Test {
 protected:
  void TearDown() override {
    define(vbffmvf, "PD  FF");
    define(vbffmvf, "CA  FF");
  }
};

TEST(KumibindExports, EveryEntryLinksFromCAndIsExportedUnmangled) {
  void* self = dlopen(nullptr, RTLD_NOW);
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(reinterpret_cast<void*>(kumiRecordEntries[i]), reinterpret_cast<void*>(kEntries[i].entry))
        << kEntries[i].name;
    EXPECT_EQ(dlsym(self, kEntries[i].name), reinterpret_cast<void*>(kEntries[i].entry))
        << kEntries[i].name;
  }
  // The binding's C++ names stay inside the library.
  EXPECT_EQ(dlsym(self, "_ZN4kumi4bind16defineFromRecordEPKcS2_"), nullptr);
}

// Every entry point defines the table its record names: here each gives 大 its
// own advance percentage, 25 per cent more per row, so 中 moves by 12 units.
TEST_F(KumibindEngine, EachEntryDefinesTheTableItsRecordNames) {
  for (int row = 0; row < 16; ++row) {
    const int percent = 25 * (row + 1);
    std::string pct = std::to_string(percent);
    pct.resize(4, ' ');
    EXPECT_EQ(define(kEntries[row].entry, "PD  " + kDai + "  " + pct + "FF"), 0) << kEntries[row].name;
    EXPECT_EQ(xs(composed(kDai + kNaka)), (std::vector<int>{400, 400 + 12 * (row + 1)}))
        << kEntries[row].name << " at " << percent << "%";
  }
}

TEST_F(KumibindEngine, ARecordOfAnotherTableDefinesThatTable) {
  // CA: 大 is replaced by 中 and the type byte goes into byte 17.
  const std::string substitute = kNaka + std::string(10, ' ');
  EXPECT_EQ(define(vbhtmvf, "CA  " + kDai + "  1   " + substitute + "FF"), 0);
  const auto lines = composed(kDai);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"中\" code=9286"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("b17=1"), std::string::npos) << lines[0];
}

TEST_F(KumibindEngine, AnEmptyDefinitionRestoresTheTable) {
  define(vbpdmvf, "PD  " + kParen + "  0   FF");
  EXPECT_EQ(xs(composed(kParen + kDai)), (std::vector<int>{400}));
  define(vbffmvf, "PD  FF");
  EXPECT_EQ(xs(composed(kParen + kDai)), (std::vector<int>{400, 448}));
}

// The second record carries no end mark: the definition is its own bytes
// alone, so the table is emptied, whatever the first record left behind (its
// first 8 bytes are overwritten by the result words, the rest would remain).
TEST_F(KumibindEngine, TwoConsecutiveCallsAreIndependent) {
  // A composition first, so that the result words hold no NUL that would
  // end a stale text by chance.
  composed(kDai);
  define(vbpdmvf, "PD  " + kNaka + "  100 " + kParen + "  0   " + kDai + "  0   FF");
  EXPECT_EQ(xs(composed(kParen + kDai + kNaka)), (std::vector<int>{400}));
  define(vbpdmvf, "PD  ");
  EXPECT_EQ(xs(composed(kParen + kDai + kNaka)), (std::vector<int>{400, 448, 496}));
}

TEST_F(KumibindEngine, AMisalignedRecordGetsTheEngineMessageAndIsStoredAnyway) {
  MessageLog log;
  EXPECT_EQ(define(vbpdmvf, "PD  " + kDai + "  0  FF"), 0);  // 11 bytes before FF
  EXPECT_EQ(log.text(), "エラー\tPDテーブルにバウンダリエラーがあります。\n");
  EXPECT_EQ(xs(composed(kDai + kNaka)), (std::vector<int>{400}));  // 大 takes no room
}

// A record that would not fit the call's text buffer, or whose definition
// the engine would cut, is refused with a message; the table keeps its entries.
TEST_F(KumibindEngine, AnOverlongRecordIsRefusedAndTheTableKept) {
  define(vbpdmvf, "PD  " + kDai + "  0   FF");
  struct Case {
    std::string record;
    std::string message;
  };
  std::string padding;
  for (int i = 0; i < 600; ++i) padding += kNaka + "  100 ";  // 4800 bytes of entries
  const Case cases[] = {
      {"PD  " + padding + "FF",
       "vbpdmvf\tPDテーブルのレコードが長すぎます。レコードは終わりの NUL を含めて 4000 "
       "バイト以内にしてください。\n"},
      {"PD  " + padding.substr(0, 2400) + "FF",
       "vbpdmvf\tPDテーブルの定義が長すぎます。終わりの FF までを 2000 バイト以内にしてください。\n"},
  };
  for (const Case& c : cases) {
    MessageLog log;
    EXPECT_EQ(define(vbpdmvf, c.record), -1);
    EXPECT_EQ(log.text(), c.message);
    EXPECT_EQ(xs(composed(kDai + kNaka)), (std::vector<int>{400})) << "the table was changed";
  }
}

}  // namespace
