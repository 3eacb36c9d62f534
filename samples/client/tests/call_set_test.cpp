/*
 * Checks CallSet's starting fields, reset, and the code page 932 cut. It then runs one open, set
 * and close sequence through the real engine in a run directory, to see what prput keeps.
 */
#include "samples/client/call_set.h"

#include <gtest/gtest.h>

#include "engine/tests/run_dir.h"

namespace kumi::client {
namespace {

TEST(ClientCallSet, FieldsStartAsAWindowLoadsThem) {
  CallSet s;
  EXPECT_EQ(s.command.value(), "  ");
  // The page number starts as "0", blank-padded to its width of 4.
  EXPECT_EQ(s.pageNumber.value(), "0   ");
  EXPECT_EQ(s.charSize.value(), "   ");
  // The constructor, not the field list, sets the break character.
  EXPECT_EQ(s.breakChar.value(), "\x81\x97");
  EXPECT_EQ(s.lineAlign.value(), "B");
  EXPECT_EQ(s.spaceTrim.value(), "N");
  EXPECT_EQ(s.ruleStyle.value(), "    ");
  EXPECT_EQ(s.text, "  ");
  // A short value is padded with blanks to the width; "LONG" is cut to the command's 2 bytes.
  s.ruleStyle.set("5O1");
  EXPECT_EQ(s.ruleStyle.value(), "5O1 ");
  s.command.set("LONG");
  EXPECT_EQ(s.command.value(), "LO");
}

TEST(ClientCallSet, ResetRestoresEveryField) {
  CallSet s;
  s.recordKind.set("B7");
  s.originX = 12;
  s.coord4 = 9;
  s.lineAlign.set("H");
  s.setText("氏名");
  s.reset();
  EXPECT_EQ(s.recordKind.value(), "  ");
  EXPECT_EQ(s.originX, 0);
  EXPECT_EQ(s.coord4, 0);
  EXPECT_EQ(s.lineAlign.value(), "B");
  EXPECT_EQ(s.text, "  ");
  EXPECT_EQ(s.breakChar.value(), "\x81\x97");
}

TEST(ClientCallSet, TextIsCutAtNulAndAfterItsLastWholeCharacter) {
  struct Case {
    std::string in;
    size_t limit;
    std::string out;
  };
  // Trace for "a\x82\xa0" with limit 2: 'a' takes 1 byte, and the lead byte's 2-byte step would
  // reach 3, so only "a" is kept.
  const Case cases[] = {
      {"abc", 10, "abc"},
      {std::string("ab\0cd", 5), 10, "ab"},
      {"\x82\xa0\x82\xa2", 3, "\x82\xa0"},  // あい: the second character does not fit
      {"\x82\xa0\x82\xa2", 4, "\x82\xa0\x82\xa2"},
      {"a\x82\xa0", 2, "a"},
      {"a\x82", 10, "a\x82"},  // a lone lead byte at the end stays one byte
      {"", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cutCp932(c.in, c.limit), c.out) << c.in;

  CallSet s;
  std::string longText;
  for (int i = 0; i < 1200; ++i) longText += "\x88\x9f";  // 亜
  s.setTextBytes(longText);
  // 1200 two-byte characters are 2400 bytes. The last whole character that fits in 1999 bytes ends
  // at 1998.
  EXPECT_EQ(s.text.size(), 1998u);
  s.setTextBytes(std::string(2500, 'a'));
  // Single-byte text fills the full 1999.
  EXPECT_EQ(s.text.size(), kMaxTextBytes);
}

TEST(ClientCallSet, PrputKeepsTheResultAndTheFieldsTheEngineWrote) {
  // The run must be opened with "O" before any "L" call. The page file exists only after "C".
  engine::testing::RunDirectory run("client_prput");
  run.writeWinprm(run.windowsPath());
  CallSet s;
  s.command.set("O");
  prput(s);
  s.command.set("L");
  s.recordKind.set("B2");
  s.pageNumber.set("1");
  s.charSize.set("12");
  s.placeSize.set("12");
  s.fontCode.set("F1");
  // A blank or empty scale code comes back as "0".
  s.widthScale.set(" ");
  s.heightScale.set("");
  s.originX = 100;
  s.originY = 100;
  s.blockExtent = 48;
  s.lineLength = 1000;
  s.linePitch = 48;
  s.resultSelector.set("P");
  s.setText("〒");
  // One Q12 character advances 48 units.
  EXPECT_EQ(prput(s), 48);
  EXPECT_EQ(s.result, 48);
  EXPECT_EQ(s.widthScale.value(), "0");
  EXPECT_EQ(s.heightScale.value(), "0");
  EXPECT_EQ(s.words.naturalLength, 48);
  EXPECT_EQ(s.words.lineCount, 1);
  // The text keeps its two bytes: the engine wrote over them.
  EXPECT_EQ(s.text.size(), 2u);
  // The first result word, 48, is written little-endian as 0x30 0x00 over the text's two bytes.
  EXPECT_EQ(s.text, std::string("\x30\x00", 2));

  s.resultSelector.set("Y");
  s.setText("〒");
  // With selector Y the result is the cursor X: origin 100 plus the mark's advance of 48 gives
  // 148.
  EXPECT_EQ(prput(s), 148);  // the cursor's X after the mark
  EXPECT_EQ(s.words.cursorX, 148);
  s.command.set("C");
  prput(s);
  EXPECT_TRUE(std::filesystem::exists(run.skDat()));
}

}  // namespace
}  // namespace kumi::client
