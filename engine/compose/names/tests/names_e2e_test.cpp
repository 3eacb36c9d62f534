// Names in the kinds B5, B6 and B7 through Engine::call, checked on the
// sk.dat they write (case format in engine/tests/compose_cases.h). Q12
// characters take 48 units, a half-em space 24 and writes no record.
#include <gtest/gtest.h>

#include "engine/tests/compose_cases.h"

namespace kumi::engine {
namespace {

using testing::Case;
using testing::check;

TEST(NamesE2E, NamesSpreadOverTheirCells) {
  const Case cases[] = {
      // Exactly five cells: three spaces between the two characters.
      {"甲　乙", "kind=B5 align=K len=240", "1000,100甲 1000,148　 1000,196　 1000,244　 1000,292乙",
       "P=240 D=1 X=1000 Y=340"},
      // A longer line spreads the five cells over it.
      {"甲　乙", "kind=B5 align=K len=300", "1000,100甲 1000,163　 1000,226　 1000,289　 1000,352乙",
       "P=240 D=1 X=1000 Y=415"},
      {"甲乙　丙丁", "kind=B6 align=K len=288", "1000,100甲 1000,172乙 1000,220　 1000,268丙 1000,340丁",
       "P=288 D=1 X=1000 Y=388"},
      {"甲　乙", "kind=B7 align=K len=336",
       "1000,100甲 1000,148　 1000,196　 1000,244　 1000,292　 1000,340　 1000,388乙", "P=336 D=1 X=1000 Y=436"},
      {"甲乙　丙丁", "kind=B7 align=K len=336",
       "1000,100甲 1000,148　 1000,196乙 1000,244　 1000,292丙 1000,340　 1000,388丁", "P=336 D=1 X=1000 Y=436"},
      // A key no table lists: the spaces go and the two characters are
      // spread as any justified line.
      {"甲　　乙", "kind=B7 align=K len=336", "1000,100甲 1000,388乙", "P=96 D=1 X=1000 Y=676"},
      // Over the limit (a seventh unit in B5): set as given, space and all.
      {"甲乙丙　丁戊己", "kind=B5", "1000,100甲 1000,148乙 1000,196丙 1000,244　 1000,292丁 1000,340戊 1000,388己",
       "P=336 D=1 X=1000 Y=436"},
      // Other kinds keep the caller's spaces.
      {"甲　乙", "kind=B2 align=K len=336", "1000,100甲 1000,244　 1000,388乙", "P=144 D=1 X=1000 Y=532"},
      // Measuring counts the spaces put in.
      {"甲　乙", "kind=B7 cmd=N len=336", "", "P=336 D=1 X=1000 Y=436"},
      // Names are never reduced in size: the size-down flag is not read.
      {"甲　乙", "kind=B5 sdown=S len=96 c2=1 c3=5", "1000,100甲 1000,148　 1080,100　 1080,148　 1160,100乙",
       "P=240 D=3 X=1160 Y=148"},
  };
  for (const Case& c : cases) check(c, "names_e2e");
}

}  // namespace
}  // namespace kumi::engine
