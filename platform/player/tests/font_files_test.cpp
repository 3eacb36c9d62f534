// Faces come from the files of their own family, whatever else fontconfig
// offers under that name. The machine's fonts are not trusted here: each
// test builds a private fontconfig set-up (FONTCONFIG_FILE) over a folder
// holding the IPA files and a decoy, IPAexMincho listed as IPAMincho, as a
// stale cache lists Debian's fonts-japanese-mincho.ttf once it points at
// IPAex. The decoy draws other glyphs and maps 大 and its radical ⼤ to one.
//
// Needs fonts-ipafont and fonts-ipaexfont (the test packages).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/player/font_book.h"
#include "platform/player/font_files.h"

namespace kumi::platform::player {
namespace {

namespace fs = std::filesystem;

const std::string kMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
const std::string kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const std::string kDecoy = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf";

fs::path g_root;

// A fontconfig set-up over a folder of links to `files` (name, target);
// files named "*-decoy-*" are listed under the family IPAMincho (named to sort
// last, where the toolkit, taking the last file of a family, picks them).
std::string setUpFonts(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& files) {
  const fs::path dir = g_root / name;
  fs::create_directories(dir / "fonts");
  for (const auto& [link, target] : files) fs::create_symlink(target, dir / "fonts" / link);
  const std::string conf = (dir / "fonts.conf").string();
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << (dir / "fonts").string()
                      << "</dir>\n<cachedir>" << (dir / "cache").string() << "</cachedir>\n"
                      << "<match target=\"scan\"><test name=\"file\" compare=\"contains\">"
                         "<string>-decoy-</string></test><edit name=\"family\" mode=\"assign_replace\">"
                         "<string>IPAMincho</string></edit></match>\n</fontconfig>\n";
  return conf;
}

void requireFonts() {
  for (const std::string& f : {kMincho, kGothic, kDecoy}) {
    ASSERT_TRUE(fs::exists(f)) << f << " is missing (apt-get install fonts-ipafont fonts-ipaexfont)";
  }
}

TEST(FontFiles, AFamilyIsTheFileThatIsThatFamily) {
  requireFonts();
  const fs::path both = g_root / "both" / "fonts";
  const std::string withIpa = setUpFonts("both", {{"zz-decoy-m.ttf", kDecoy}, {"ipam.ttf", kMincho},
                                                  {"ipag.ttf", kGothic}});
  const std::string withoutIpa = setUpFonts("decoy", {{"zz-decoy-m.ttf", kDecoy}});
  struct Case {
    const std::string& config;
    const char* family;
    std::optional<FontFile> file;
  } cases[] = {
      {withIpa, "IPAMincho", FontFile{(both / "ipam.ttf").string(), 0}},
      {withIpa, "IPAGothic", FontFile{(both / "ipag.ttf").string(), 0}},
      {withIpa, "IPA明朝", FontFile{(both / "ipam.ttf").string(), 0}},  // another name of its own
      {withoutIpa, "IPAMincho", std::nullopt},
      {withoutIpa, "IPAGothic", std::nullopt},
      {withIpa, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findFontFile(c.family, c.config), c.file) << c.config << " " << c.family;
  }
}

// The faces offered for choosing are the installed families, each font by
// its first name, each family once, sorted.
TEST(FontFiles, TheInstalledFamiliesAreTheFacesOffered) {
  requireFonts();
  const std::string plain = setUpFonts("families", {{"ipam.ttf", kMincho}, {"ipag.ttf", kGothic},
                                                   {"ipam2.ttf", kMincho}});
  EXPECT_EQ(installedFamilies(plain), (std::vector<std::string>{"IPAGothic", "IPAMincho"}));
  EXPECT_TRUE(installedFamilies((g_root / "no-such.conf").string()).empty());
}

// The process runs on the set-up with the decoy (see main): the book's
// mincho face draws IPAMincho's own glyphs (fixed half-width Latin), not
// the decoy's (proportional Latin).
TEST(FontFiles, TheBookDrawsWithTheFilesOwnGlyphs) {
  requireFonts();
  FontBook book;
  LogFont lf;
  lf.faceName = "ＭＳ 明朝";
  FontFace& face = book.face(lf);
  ASSERT_TRUE(face.available());
  std::vector<GlyphSlot> cells;
  std::vector<quint32> glyphs;
  face.shape(u"i", cells, glyphs);
  ASSERT_EQ(glyphs.size(), 1u);
  const QRectF drawn = face.outline(glyphs[0]).boundingRect();
  struct Glyph {
    QRectF box;
    double advance;
  };
  auto glyphOf = [](const std::string& file) {
    const QRawFont raw(QString::fromStdString(file), 1000);
    const QList<quint32> g = raw.glyphIndexesForString(QStringLiteral("i"));
    return Glyph{QTransform::fromScale(1e-3, 1e-3).map(raw.pathForGlyph(g.value(0))).boundingRect(),
                 raw.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics).value(0).x() / 1000};
  };
  const Glyph own = glyphOf(kMincho), decoy = glyphOf(kDecoy);
  ASSERT_GT(std::abs(own.advance - decoy.advance), 0.05) << "the decoy must differ for the test to show";
  EXPECT_NEAR(cells[0].advance, own.advance, 1e-3);
  EXPECT_LT((drawn.topLeft() - own.box.topLeft()).manhattanLength(), 1e-3);
  EXPECT_LT((drawn.bottomRight() - own.box.bottomRight()).manhattanLength(), 1e-3);
}

}  // namespace
}  // namespace kumi::platform::player

int main(int argc, char** argv) {
  using namespace kumi::platform::player;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  char tmpl[] = "/tmp/kumi_font_files_XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) return 2;
  g_root = tmpl;
  // Before fontconfig starts: the whole process sees the private set-up.
  const std::string conf = setUpFonts("process", {{"zz-decoy-m.ttf", kDecoy}, {"ipam.ttf", kMincho},
                                                  {"ipag.ttf", kGothic}});
  ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  int status = 0;
  {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(g_root);
  return status;
}
