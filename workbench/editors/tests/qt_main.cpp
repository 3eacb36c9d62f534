// The editors' window tests run inside one QApplication, offscreen unless
// the caller names another platform, on a fontconfig set-up of their own:
// the two IPA faces every page is drawn with and nothing else, so the faces
// the font editor offers and the samples it draws never depend on the fonts
// the machine has.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const char* const kMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
const char* const kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

std::string pinFonts(const fs::path& root) {
  fs::create_directories(root / "fonts");
  fs::create_symlink(kMincho, root / "fonts" / "ipam.ttf");
  fs::create_symlink(kGothic, root / "fonts" / "ipag.ttf");
  const std::string conf = (root / "fonts.conf").string();
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << (root / "fonts").string()
                      << "</dir>\n<cachedir>" << (root / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return conf;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  for (const char* f : {kMincho, kGothic}) {
    if (!fs::exists(f)) {
      std::fprintf(stderr, "%s is missing (apt-get install fonts-ipafont)\n", f);
      return 2;
    }
  }
  char tmpl[] = "/tmp/kumi_editors_fonts_XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) return 2;
  // Before fontconfig starts: the whole process sees the pinned set-up.
  ::setenv("FONTCONFIG_FILE", pinFonts(tmpl).c_str(), 1);
  int status = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  fs::remove_all(tmpl);
  return status;
}
