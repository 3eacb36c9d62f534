/*
 * Checks the commands the verbs build and the files they leave behind. Successive prints take
 * pages 0001 and 0002 in the work folder, with a WINPRM.cfg there that points back at it.
 * Converting writes the picture under its own name. A work folder that cannot be made is reported,
 * settings are read from the current folder, and file stems cannot leave the work folder.
 */
#include "embedhost/logic/picture_verbs.h"

#include <fstream>

#include <gtest/gtest.h>

#include "renderer/settings/render_settings.h"
#include "testing/scratch_dir.h"

namespace kumi::embedhost {
namespace {

using kumi::testing::CurrentDirectory;
using kumi::testing::ScratchDir;

TEST(PictureVerbs, PrintingWritesTheNextPageAndSheetpressRunsBesideIt) {
  ScratchDir dir("eh_verbs_print");
  const HostSettings settings{"/opt/kumi/bin/", dir.stored()};
  const EmbeddedPicture picture{"0003.emf", 0, 0, 10, 10, {9, 8, 7}};
  const std::string work = dir.stored() + "embedhost/";
  // Each call finds the page file the previous call wrote and takes the next number.
  for (const char* page : {"0001", "0002"}) {
    std::string error;
    const auto command = preparePrint(settings, picture, &error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->text(), std::string("/opt/kumi/bin/sheetpress ") + page + " " + page + " PR");
    EXPECT_EQ(command->folder, work);
    // The bytes {9, 8, 7} are written unchanged as the page.
    EXPECT_EQ(kumi::testing::readFile(work + page + ".emf"), std::string("\x09\x08\x07"));
  }
  // sheetpress reads DataDir from the work folder's WINPRM.cfg.
  std::ifstream in(work + "WINPRM.cfg", std::ios::binary);
  settings::RenderSettings s;
  settings::readWinprm(in, s);
  // The DataDir written there is the work folder itself.
  EXPECT_EQ(s.dataDir, work);
  // ProgramDir is carried over unchanged.
  EXPECT_EQ(s.programDir, "/opt/kumi/bin/");
}

TEST(PictureVerbs, ConvertingWritesThePictureUnderItsNameForPageexport) {
  ScratchDir dir("eh_verbs_convert");
  const HostSettings settings{"/opt/kumi/bin/", dir.stored()};
  // The name is a path whose last component is non-ASCII; only "頁" remains as the stem.
  const auto command = prepareConvert(settings, {"/x/頁.emf", 0, 0, 1, 1, {1}});
  ASSERT_TRUE(command);
  const std::string work = dir.stored() + "embedhost/";
  // The output folder and the input file both lie in the work folder.
  EXPECT_EQ(command->text(), "/opt/kumi/bin/pageexport --out " + work + " " + work + "頁.emf");
  EXPECT_TRUE(dir.exists("embedhost/頁.emf"));
}

TEST(PictureVerbs, AWorkFolderThatCannotBeMadeIsReported) {
  ScratchDir dir("eh_verbs_nofolder");
  // A plain file named "file" takes the place of the data folder, so the work folder beneath it
  // cannot be created.
  dir.write("file", "");
  std::string error;
  EXPECT_FALSE(preparePrint({"/p/", dir.stored() + "file/"}, {"a", 0, 0, 1, 1, {}}, &error));
  EXPECT_NE(error.find("作業フォルダーを作れません"), std::string::npos) << error;
}

TEST(PictureVerbs, SettingsComeFromTheCurrentFolder) {
  ScratchDir dir("eh_verbs_settings");
  // Written in the current folder under a lower-case name, and readHostSettings is expected to
  // find it there.
  dir.write("winprm.cfg", "3,\"/d\"\r\n4,\"\"\r\n5,\"\"\r\n1,\"\"\r\n2,\"/p/\"\r\n");
  CurrentDirectory here(dir.path());
  const auto s = readHostSettings();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->dataDir, "/d\\");  // closed with its separator
  EXPECT_EQ(s->programDir, "/p/");
}

TEST(PictureVerbs, FileStemsStayInsideTheWorkFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"/data/0001.emf", "0001"}, {"a.b.emf", "a.b"}, {"", "picture"},
      {"..", "picture"},          {"x/..", "picture"}, {"C:\\w\\p.emf", "p"},
      {".hidden", ".hidden"},     {"a\nb", "a_b"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(pictureFileStem(name), stem) << name;
}

}  // namespace
}  // namespace kumi::embedhost
