// What each record entry point hands to sssub5, caught by the recording
// stand-in the probe library is linked against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kumi/kumibind.h"
#include "sssub5_recorder.h"
#include "testing/message_log.h"

namespace {

using kumi::bind::testing::characterFieldNames;
using kumi::bind::testing::kRecordedTextBytes;
using kumi::bind::testing::RecordedCall;
using kumi::bind::testing::recordedCalls;
using kumi::bind::testing::scriptResult;
using kumi::testing::MessageLog;

using Entry = int32_t (*)(char*);

struct Case {
  const char* name;
  Entry entry;
  std::string record;  // Shift_JIS
};

// Each export with a record, most of them of another table than its name says.
const Case kCases[] = {
    {"vbbrmvf", vbbrmvf, "BR  \x81\x42  \x81\x41  FF"},                     // 。、
    {"vbbumvf", vbbumvf, "BU  \x81\x5e  1   2   3   4   5       6   7   8   9   0       FF"},
    {"vbcamvf", vbcamvf, "CA  \x91\xe5  1   \x92\x86          FF"},         // 大 -> 中
    {"vbdemvf", vbdemvf, "DE  \x81\x76  FF"},                               // 」
    {"vbdsmvf", vbdsmvf, "DS  \x81\x75  FF"},                               // 「
    {"vbffmvf", vbffmvf, "KZ  FF"},
    {"vbgamvf", vbgamvf, "GA  \x91\xe5  G   24  0   0   FF"},
    {"vbgmmvf", vbgmmvf, "GT  \x81\x69  FF"},
    {"vbgtmvf", vbgtmvf, "GM  \x81\x6a  FF"},
    {"vbhtmvf", vbhtmvf, "KZ  \x81\x69  \x81\x6a  70  H   \x81\x45  FF"},
    {"vbkzmvf", vbkzmvf, "HT  \x81\x83  \x81\x84      12  F1  0   12  0   0   1   FF"},
    {"vbpdmvf", vbpdmvf, "PD  \x81\x69  0   FF"},
    {"vbrbmvf", vbrbmvf, "RB      \x81\x79  \x81\x7a  \x81\x69  \x81\x6a  \x81\xa3  \x81\xa4  \x81\xa5  FF"},
    {"vbrjmvf", vbrjmvf, "RJ  \x81\x63  FF"},
    {"vbtamvf", vbtamvf, "TB  S   100 2000FF"},
    {"vbtbmvf", vbtbmvf, "TA  S   100 2000ff"},
};

class KumibindForwarding : public ::testing::Test {
 protected:
  void SetUp() override { recordedCalls().clear(); }
};

// A definition call: kind "P ", every other field empty or zero, the record
// with its NUL at the start of an otherwise empty text buffer.
void expectDefinitionCall(const RecordedCall& call, const std::string& record, const char* name) {
  const auto& names = characterFieldNames();
  for (size_t i = 0; i < call.fields.size(); ++i) {
    const std::string& f = call.fields[i];
    if (names[i] == "recordKind") {
      EXPECT_EQ(f, "P ") << name;
    } else {
      EXPECT_EQ(f, std::string(f.size(), '\0')) << name << ": " << names[i];
    }
  }
  EXPECT_EQ(call.numbers, std::vector<int32_t>(10, 0)) << name;
  std::string expectedText = record;
  expectedText.resize(kRecordedTextBytes, '\0');
  EXPECT_EQ(call.text, expectedText) << name;
}

TEST_F(KumibindForwarding, EachEntryForwardsItsRecordAsOneDefinitionCall) {
  int32_t scripted = 100;
  for (const Case& c : kCases) {
    recordedCalls().clear();
    scriptResult(++scripted);
    std::string record = c.record;
    const std::string before = record;
    EXPECT_EQ(c.entry(record.data()), scripted) << c.name << " returns the engine's result";
    ASSERT_EQ(recordedCalls().size(), 1u) << c.name;
    expectDefinitionCall(recordedCalls()[0], before, c.name);
    EXPECT_EQ(record, before) << c.name << " wrote into the caller's record";
  }
  scriptResult(0);
}

// The one process-wide block: the same storage on every call, and every call
// starts it afresh, so the scale codes and result words the engine wrote and
// the tail of a longer record never reach the next call.
TEST_F(KumibindForwarding, TwoConsecutiveCallsAreIndependent) {
  std::string first = "PD  ";
  for (int i = 0; i < 100; ++i) first += "\x81\x69  0   ";
  first += "FF";
  std::string second = "GT  ";
  vbpdmvf(first.data());
  vbgtmvf(second.data());
  ASSERT_EQ(recordedCalls().size(), 2u);
  EXPECT_EQ(recordedCalls()[0].textAddress, recordedCalls()[1].textAddress);
  EXPECT_EQ(recordedCalls()[0].kindAddress, recordedCalls()[1].kindAddress);
  expectDefinitionCall(recordedCalls()[1], second, "second call");
}

// Where a record stops fitting: the text buffer takes 4000 bytes with the
// NUL; the engine reads the first 2000, within which the end mark must end.
TEST_F(KumibindForwarding, RecordsAreTakenUpToTheBufferAndTheEnginesReach) {
  struct Limit {
    const char* what;
    std::string record;
    bool forwarded;
  };
  const auto entries = [](size_t bytes) { return std::string(bytes, 'x'); };
  const Limit limits[] = {
      {"end mark ends at byte 2000", "PD  " + entries(1994) + "FF", true},
      {"end mark ends at byte 2001", "PD  " + entries(1995) + "FF", false},
      {"0xFF as the 2000th byte", "PD  " + entries(1995) + "\xff", true},
      {"no end mark, 2000 bytes", "PD  " + entries(1996), true},
      {"no end mark, 2001 bytes", "PD  " + entries(1997), false},
      {"FF early, 3999 bytes with the tail", "PD  FF" + entries(3993), true},
      {"FF early, 4000 bytes with the tail", "PD  FF" + entries(3994), false},
      // "FF" as the second byte of a two-byte character is not an end mark.
      {"FF inside a character", "PD  \x83" + std::string("FF") + entries(1994) + "FF", false},
  };
  for (const Limit& l : limits) {
    recordedCalls().clear();
    MessageLog log;
    std::string record = l.record;
    const int32_t result = vbpdmvf(record.data());
    EXPECT_EQ(recordedCalls().size(), l.forwarded ? 1u : 0u) << l.what;
    EXPECT_EQ(result, l.forwarded ? 0 : -1) << l.what;
    EXPECT_EQ(log.lines().size(), l.forwarded ? 0u : 1u) << l.what;
    if (l.forwarded && recordedCalls().size() == 1) expectDefinitionCall(recordedCalls()[0], l.record, l.what);
  }
}

TEST_F(KumibindForwarding, ARecordWithoutNulInTheBufferIsNotReadPastIt) {
  // Exactly the buffer's size and no NUL: nothing after it is touched (the
  // sanitizer sees to that), and the message names the table.
  std::vector<char> record(4000, 'x');
  record[0] = 'K';
  record[1] = 'Z';
  MessageLog log;
  EXPECT_EQ(vbkzmvf(record.data()), -1);
  EXPECT_TRUE(recordedCalls().empty());
  EXPECT_EQ(log.text(),
            "vbkzmvf\tKZテーブルのレコードが長すぎます。レコードは終わりの NUL を含めて 4000 "
            "バイト以内にしてください。\n");
}

TEST_F(KumibindForwarding, ANullRecordIsRefused) {
  MessageLog log;
  EXPECT_EQ(vbffmvf(nullptr), -1);
  EXPECT_TRUE(recordedCalls().empty());
  EXPECT_EQ(log.text(), "vbffmvf\tテーブルのレコードが渡されていません。\n");
}

}  // namespace
