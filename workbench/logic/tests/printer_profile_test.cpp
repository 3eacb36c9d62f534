/*
 * Tests the default printer that saveDefaultPrinter writes to the profile named by KUMI_PROFILE,
 * and the new sheets sheetFor derives from a printer's capabilities. The platform's readers
 * (defaultPrinterEntry, printerCaps) must then see the choice. The profile's other lines must be
 * kept, a missing profile and its folder must be created, and a name that would break the file
 * must be refused.
 */
#include "workbench/logic/printer_profile.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/scratch_dir.h"

namespace kumi::workbench {
namespace {

using kumi::testing::ScratchDir;

// The profile named by KUMI_PROFILE for the life of the object.
class ProfileAt {
 public:
  // Overwrites any existing value (the third argument is 1), so every test reads the profile it
  // names.
  explicit ProfileAt(const std::string& path) { ::setenv("KUMI_PROFILE", path.c_str(), 1); }
  // Unset rather than restored, so a test that follows sees no KUMI_PROFILE at all.
  ~ProfileAt() { ::unsetenv("KUMI_PROFILE"); }
};

TEST(DefaultPrinter, TheChoiceIsWhatEveryProgramThenReads) {
  ScratchDir dir("wb_printer_profile");
  const std::string path = (dir.path() / "profile.ini").string();
  dir.write("profile.ini", "; kept\n[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n[Fonts]\nx=1\n");
  ProfileAt profile(path);
  const platform::PrinterCaps a4Landscape = platform::capsFromSheet(29700, 21000, 500, 500, 500, 500, 300);
  ASSERT_TRUE(saveDefaultPrinter({"Office", a4Landscape}));
  // The entry written has the form name,CUPS,name: for a named printer.
  EXPECT_EQ(platform::defaultPrinterEntry(), "Office,CUPS,Office:");
  EXPECT_EQ(platform::printerCaps("Office"), a4Landscape);
  EXPECT_EQ(platform::printerCaps("Office")->orientation, platform::PrinterOrientation::Landscape);
  const std::string text = dir.read("profile.ini");
  // The comment line and the [Fonts] section survive; only the device line changed.
  EXPECT_TRUE(text.starts_with("; kept\n[Windows]\ndevice=Office,CUPS,Office:\n[Fonts]\nx=1\n")) << text;
  EXPECT_EQ(dir.fileCount(), 1u);  // nothing left beside it

  // The built-in PDF printer, without a sheet: only the entry changes.
  ASSERT_TRUE(saveDefaultPrinter({"", std::nullopt}));
  // An empty name selects the built-in PDF printer's entry again.
  EXPECT_EQ(platform::defaultPrinterEntry(), "KUMI PDF,KUMIPDF,FILE:");
  // No sheet was given, so the capabilities stored for Office are left as they were.
  EXPECT_EQ(platform::printerCaps("Office"), a4Landscape);
}

TEST(DefaultPrinter, ANewSheetKeepsThePrintersMarginsAndResolution) {
  const platform::PrinterCaps a4 = platform::virtualPrinterCaps();  // 600 dpi, 100 px margins
  // The same size as the current sheet yields no new sheet.
  EXPECT_FALSE(sheetFor(a4, 21000, 29700));                           // unchanged
  const auto landscape = sheetFor(a4, 29700, 21000);
  ASSERT_TRUE(landscape);
  EXPECT_EQ(landscape->orientation, platform::PrinterOrientation::Landscape);
  // 29700/2540 × 600 ≈ 7015.7 px, rounded to 7016; the height 21000 gives 4961 the same way.
  EXPECT_EQ(landscape->physicalWidth, 7016);
  EXPECT_EQ(landscape->physicalHeight, 4961);
  EXPECT_EQ(landscape->logPixelsX, 600);
  EXPECT_NEAR(landscape->physicalOffsetX, 100, 1);
  const auto b5 = sheetFor(a4, 18200, 25700);
  ASSERT_TRUE(b5);
  EXPECT_EQ(b5->orientation, platform::PrinterOrientation::Portrait);
  // 182 mm less two 100 px margins at 600 dpi (about 8.5 mm) leaves about 173.5, reported as 173.
  EXPECT_EQ(b5->horzSize, 173);
  // A 1 mm square is smaller than the two margins together.
  EXPECT_FALSE(sheetFor(a4, 100, 100));  // no room inside the margins
}

TEST(DefaultPrinter, AProfileNotThereYetIsMadeWithItsFolder) {
  ScratchDir dir("wb_printer_new");
  ProfileAt profile((dir.path() / "kumi" / "profile.ini").string());
  ASSERT_TRUE(saveDefaultPrinter({"P1", std::nullopt}));
  // The kumi folder did not exist; both it and a profile holding only the device entry are
  // created.
  EXPECT_EQ(dir.read("kumi/profile.ini"), "[Windows]\ndevice=P1,CUPS,P1:\n");
}

TEST(DefaultPrinter, ANameThatWouldBreakTheProfileIsRefused) {
  ScratchDir dir("wb_printer_bad");
  ProfileAt profile((dir.path() / "profile.ini").string());
  dir.write("profile.ini", "[Windows]\ndevice=A,CUPS,A:\n");
  // A line break in the name would start a new section, so the save fails and the file stays byte
  // for byte.
  EXPECT_FALSE(saveDefaultPrinter({"evil\n[Windows]", std::nullopt}));
  EXPECT_EQ(dir.read("profile.ini"), "[Windows]\ndevice=A,CUPS,A:\n");
}

}  // namespace
}  // namespace kumi::workbench
