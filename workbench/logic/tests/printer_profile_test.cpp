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
  explicit ProfileAt(const std::string& path) { ::setenv("KUMI_PROFILE", path.c_str(), 1); }
  ~ProfileAt() { ::unsetenv("KUMI_PROFILE"); }
};

TEST(DefaultPrinter, TheChoiceIsWhatEveryProgramThenReads) {
  ScratchDir dir("wb_printer_profile");
  const std::string path = (dir.path() / "profile.ini").string();
  dir.write("profile.ini", "; kept\n[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n[Fonts]\nx=1\n");
  ProfileAt profile(path);
  const platform::PrinterCaps a4Landscape = platform::capsFromSheet(29700, 21000, 500, 500, 500, 500, 300);
  ASSERT_TRUE(saveDefaultPrinter({"Office", a4Landscape}));
  EXPECT_EQ(platform::defaultPrinterEntry(), "Office,CUPS,Office:");
  EXPECT_EQ(platform::printerCaps("Office"), a4Landscape);
  EXPECT_EQ(platform::printerCaps("Office")->orientation, platform::PrinterOrientation::Landscape);
  const std::string text = dir.read("profile.ini");
  EXPECT_TRUE(text.starts_with("; kept\n[Windows]\ndevice=Office,CUPS,Office:\n[Fonts]\nx=1\n")) << text;
  EXPECT_EQ(dir.fileCount(), 1u);  // nothing left beside it

  // The built-in PDF printer, without a sheet: only the entry changes.
  ASSERT_TRUE(saveDefaultPrinter({"", std::nullopt}));
  EXPECT_EQ(platform::defaultPrinterEntry(), "KUMI PDF,KUMIPDF,FILE:");
  EXPECT_EQ(platform::printerCaps("Office"), a4Landscape);
}

TEST(DefaultPrinter, AProfileNotThereYetIsMadeWithItsFolder) {
  ScratchDir dir("wb_printer_new");
  ProfileAt profile((dir.path() / "kumi" / "profile.ini").string());
  ASSERT_TRUE(saveDefaultPrinter({"P1", std::nullopt}));
  EXPECT_EQ(dir.read("kumi/profile.ini"), "[Windows]\ndevice=P1,CUPS,P1:\n");
}

TEST(DefaultPrinter, ANameThatWouldBreakTheProfileIsRefused) {
  ScratchDir dir("wb_printer_bad");
  ProfileAt profile((dir.path() / "profile.ini").string());
  dir.write("profile.ini", "[Windows]\ndevice=A,CUPS,A:\n");
  EXPECT_FALSE(saveDefaultPrinter({"evil\n[Windows]", std::nullopt}));
  EXPECT_EQ(dir.read("profile.ini"), "[Windows]\ndevice=A,CUPS,A:\n");
}

}  // namespace
}  // namespace kumi::workbench
