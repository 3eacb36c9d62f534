/*
 * Tests the profile reader, the lookup of the profile's path and the writer that edits profile
 * text in place. IniFile::parse gets CR LF and LF line ends, comments, stray lines and a byte
 * order mark. value, valueOr and hasSection are then queried with section and key names in other
 * cases. profilePath is checked against environment variables in their order of precedence.
 * withProfileValues is checked against the exact text it returns, and against the inputs it
 * refuses by returning an empty optional.
 */
#include "platform/base/profile_ini.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kumi::platform {
namespace {

TEST(IniFile, FindsValuesWithoutRegardToCase) {
  // The second Device line differs only in case, and the first one wins. The spaces around "=" are
  // not part of the value that comes back.
  const IniFile ini = IniFile::parse(
      "; the profile\r\n"
      "[Windows]\r\n"
      "device = KUMI PDF,KUMIPDF,FILE:\r\n"
      "Device=second is ignored\r\n"
      "orphan line\r\n"
      "[Printer KUMI PDF]\n"
      "LOGPIXELSX=600\n");
  EXPECT_EQ(ini.value("windows", "DEVICE"), "KUMI PDF,KUMIPDF,FILE:");
  EXPECT_EQ(ini.value("printer kumi pdf", "logpixelsx"), "600");
  EXPECT_FALSE(ini.value("Windows", "missing").has_value());
  EXPECT_EQ(ini.valueOr("Nowhere", "x", "fallback"), "fallback");
  EXPECT_TRUE(ini.hasSection("PRINTER KUMI PDF"));
}

TEST(IniFile, KeysBeforeAnySectionOrUnclosedHeadersAreIgnored) {
  // "a=1" comes before any header, so no section holds it. The unclosed "[broken" does not stop
  // "[ok]" from starting a section.
  const IniFile ini = IniFile::parse("a=1\n[broken\nb=2\n[ok]\nc=3");
  EXPECT_FALSE(ini.value("", "a").has_value());
  EXPECT_EQ(ini.value("ok", "c"), "3");
}

TEST(IniFile, AByteOrderMarkDoesNotHideTheFirstSection) {
  const IniFile ini = IniFile::parse("\xEF\xBB\xBF[Windows]\r\ndevice=P,CUPS,P:\r\n");
  EXPECT_EQ(ini.value("Windows", "device"), "P,CUPS,P:");
}

// KUMI_PROFILE is used over XDG_CONFIG_HOME, which is used over HOME; each variable is unset
// before the next one is tried. HOME stays set to /home/u after the test.
TEST(ProfilePath, FollowsTheEnvironment) {
  setenv("KUMI_PROFILE", "/x/p.ini", 1);
  EXPECT_EQ(profilePath(), "/x/p.ini");
  unsetenv("KUMI_PROFILE");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(profilePath(), "/cfg/kumi/profile.ini");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(profilePath(), "/home/u/.config/kumi/profile.ini");
}

TEST(ProfilePath, MissingFileIsAnEmptyProfile) {
  // A file that cannot be read gives an empty profile rather than a failure.
  EXPECT_FALSE(IniFile::load("/nonexistent/kumi.ini").hasSection("Windows"));
}

TEST(ProfileValues, RewriteOnlyTheLinesTheyName) {
  // Traced: "Device = old,..." becomes "device=new,...", spelled as the caller gave it and without
  // spaces. spooler goes after "other=1" and before the blank line, and it takes the file's CR LF
  // ending.
  const std::string text =
      "; mine\r\n[windows]\r\nDevice = old,CUPS,old:\r\nother=1\r\n\r\n[Printer X]\r\nLOGPIXELSX=300\r\n";
  // The first entry of a key is rewritten, a missing one added after the
  // section's last entry, everything else kept byte for byte.
  EXPECT_EQ(*withProfileValues(text, "Windows", {{"device", "new,CUPS,new:"}, {"spooler", "yes"}}),
            "; mine\r\n[windows]\r\ndevice=new,CUPS,new:\r\nother=1\r\nspooler=yes\r\n\r\n"
            "[Printer X]\r\nLOGPIXELSX=300\r\n");
  // A missing section is added at the end, a missing last line end supplied.
  EXPECT_EQ(*withProfileValues("[a]\nk=v", "Printer Y", {{"LOGPIXELSX", "600"}}),
            "[a]\nk=v\n\n[Printer Y]\nLOGPIXELSX=600\n");
  // Empty text gets a header spelled as the caller gave it, with LF line ends.
  EXPECT_EQ(*withProfileValues("", "Windows", {{"device", "d"}}), "[Windows]\ndevice=d\n");
  // A header on the last line is the section.
  EXPECT_EQ(*withProfileValues("[Windows]", "windows", {{"device", "d"}}), "[Windows]\ndevice=d\n");
  // Editing [Printer X] leaves the windows section's device as it was when the text is read back.
  const IniFile back = IniFile::parse(*withProfileValues(text, "Printer X", {{"logpixelsx", "600"}}));
  EXPECT_EQ(back.value("printer x", "LOGPIXELSX"), "600");
  EXPECT_EQ(back.value("windows", "device"), "old,CUPS,old:");
}

TEST(ProfileValues, RefuseWhatWouldBreakTheSyntax) {
  // Each refusal keeps back a character that would change how the line reads back: a line break in
  // a value, "=" in a key, "]" in a section name, or an empty key.
  EXPECT_FALSE(withProfileValues("", "Windows", {{"device", "a\nb"}}));
  EXPECT_FALSE(withProfileValues("", "Windows", {{"de=vice", "a"}}));
  EXPECT_FALSE(withProfileValues("", "Win]dows", {{"device", "a"}}));
  EXPECT_FALSE(withProfileValues("", "Windows", {{"", "a"}}));
}

}  // namespace
}  // namespace kumi::platform
