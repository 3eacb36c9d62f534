// What the editors save is what the renderer draws with: a face and a user
// colour changed through the editors, then platemaker run in batch mode on
// a page that asks for font 1 in colour 10, and both found in the page
// metafile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "engine/pagefile/page_record.h"
#include "platform/process/process.h"
#include "testing/records.h"
#include "tools/emfdump/emfdump_format.h"
#include "workbench/logic/colour_editor.h"
#include "workbench/logic/font_editor.h"
#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

// The default printer: an A4 sheet at 600 dpi, whatever the machine has.
const char* const kProfile =
    "[Windows]\ndevice=Test A4,TESTDRV,FILE:\n"
    "[Printer Test A4]\nPHYSICALWIDTH=4960\nPHYSICALHEIGHT=7014\nPHYSICALOFFSETX=100\n"
    "PHYSICALOFFSETY=100\nHORZRES=4760\nVERTRES=6814\nHORZSIZE=201\nVERTSIZE=288\n"
    "LOGPIXELSX=600\nLOGPIXELSY=600\n";

TEST(EditorsAndPlatemaker, AFaceAndAColourSavedByTheEditorsReachThePage) {
  testing::EditorFolder f("e2e");
  f.writeSettings();
  f.write("profile.ini", kProfile);
  ::setenv("KUMI_PROFILE", (f.programs().path() / "profile.ini").c_str(), 1);

  WorkbenchSettings settings;
  ConfigPaths paths = f.resolved();
  ASSERT_TRUE(LoadProgramPaths(settings));
  FontEditor fonts(settings, paths);
  ASSERT_TRUE(fonts.open());
  fonts.focusBox(1, "IPAGothic");
  ASSERT_TRUE(fonts.save().saved());
  ColourEditor colours(settings, paths);
  ASSERT_TRUE(colours.open());
  colours.choose(1, {0x12, 0x34, 0x56});
  ASSERT_TRUE(colours.save().saved());

  pagefile::CharacterRecord c = kumi::testing::characterAt("0001", 160, 320);
  c.fontLetter = '1';
  c.colour[0] = '1';
  c.colour[1] = '0';
  kumi::testing::writeRecords(f.data().path() / "sk.dat", {pagefile::encode(c)});

  std::string error;
  auto child = platform::ChildProcess::start(KUMI_PLATEMAKER_PATH, {"2"}, "", &error);
  ASSERT_TRUE(child) << error;
  EXPECT_EQ(child->waitUntilEnded(3600), 0u);
  ::unsetenv("KUMI_PROFILE");

  const std::string page = f.data().read("0001.emf");
  bool ok = false;
  const std::string dump = tools::formatEmf(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(page.data()), page.size()), {}, &ok);
  ASSERT_TRUE(ok) << dump;
  EXPECT_NE(dump.find("face=\"IPAGothic\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("rgb(18,52,86)"), std::string::npos) << dump;
  EXPECT_TRUE(f.messages().empty());
}

}  // namespace
}  // namespace kumi::workbench
