/*
 * Exercises sheetdump's library and the built program together. smallPicture builds a 60 × 80 mm
 * EMF in memory. One test converts it and inspects the PNG's size and pixels, the SVG's viewBox
 * and the PDF's MediaBox. A junk file and a missing file must leave the directory unchanged. run
 * starts the real executable through the shell, and MessageLog captures the boxes it would show,
 * so the exit statuses 0, 1 and 2 and the box texts can be checked.
 */
#include "tools/sheetdump/sheet_dump.h"

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/emf/emf_writer.h"
#include "testing/message_log.h"
#include "testing/scratch_dir.h"

namespace kumi::tools {
namespace {

using kumi::testing::MessageLog;
using kumi::testing::ScratchDir;

// 60 x 80 mm with a black square from 10 to 30 mm.
std::string smallPicture() {
  // The printer description only has to give the writer a reference device. The picture's size
  // comes from the frame in hundredths of a millimetre.
  const platform::ReferenceDevice printer{4760, 6814, 201, 288, 0, 0};
  platform::EmfWriter w(printer, {0, 0, 6000, 8000}, "picture");
  // In HiMetric, y grows upward, so the negative y range 1000 to 3000 lies 10 to 30 mm down from
  // the top.
  w.setMapMode(platform::MapMode::HiMetric);
  w.selectObject(platform::stockObject(platform::StockObject::BlackBrush));
  w.rectangle({1000, -1000, 3000, -3000});
  const auto bytes = w.finish();
  return std::string(bytes.begin(), bytes.end());
}

TEST(SheetDump, PathsBesideTheMetafile) {
  EXPECT_EQ(dumpPathsFor("/data/0003.emf"),
            (std::vector<std::string>{"/data/0003.png", "/data/0003.svg", "/data/0003.pdf"}));
  // The dot in "v1.2" belongs to a folder, so the bare name "logo" gets the extensions appended.
  EXPECT_EQ(dumpPathsFor("/data/v1.2/logo"),
            (std::vector<std::string>{"/data/v1.2/logo.png", "/data/v1.2/logo.svg", "/data/v1.2/logo.pdf"}));
}

TEST(SheetDump, WritesPngSvgAndPdfOfThePicture) {
  ScratchDir dir("sheetdump");
  dir.write("0003.emf", smallPicture());
  std::vector<std::string> written;
  std::string error;
  ASSERT_TRUE(dumpMetafile(dir.stored() + "0003.emf", written, error)) << error;
  EXPECT_EQ(written, dumpPathsFor(dir.stored() + "0003.emf"));

  const QImage png(QString::fromStdString(dir.stored() + "0003.png"));
  EXPECT_EQ(png.size(), QSize(354, 472));  // 60 x 80 mm at 150 dpi
  // 20 mm × 150 / 25.4 = 118.1 pixels, which is the middle of the square. Pixel (300, 400) is
  // about 51 × 68 mm in, well past the square.
  EXPECT_EQ(png.pixelColor(118, 118), QColor(Qt::black));  // 20 mm in: the square
  EXPECT_EQ(png.pixelColor(300, 400), QColor(Qt::white));

  const std::string svg = dir.read("0003.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // 60 and 80 mm times 100 units a millimetre gives the viewBox numbers.
  EXPECT_NE(svg.find("viewBox=\"0 0 6000 8000\""), std::string::npos) << svg.substr(0, 600);
  EXPECT_NE(svg.find("<path"), std::string::npos);

  const std::string pdf = dir.read("0003.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // 60 x 80 mm in the whole points a PDF page size is kept in.
  EXPECT_NE(pdf.find("/MediaBox [0 0 170.000000 227.000000]"), std::string::npos)
      << pdf.substr(std::min(pdf.size(), pdf.find("MediaBox")), 40);
  EXPECT_EQ(dumpReport(written), "次のファイルを書き出しました。\n" + written[0] + "\n" + written[1] + "\n" +
                                     written[2]);
}

TEST(SheetDump, NoMetafileWritesNothing) {
  ScratchDir dir("sheetdump_bad");
  // The text is long enough to be read in full, so it is the metafile check, not the reading, that
  // refuses it.
  dir.write("0003.emf", "not a metafile at all, just text that is long enough to be read");
  std::vector<std::string> written;
  std::string error;
  EXPECT_FALSE(dumpMetafile(dir.stored() + "0003.emf", written, error));
  EXPECT_EQ(error, "メタファイルではないか、壊れています。\n" + dir.stored() + "0003.emf");
  EXPECT_FALSE(dumpMetafile(dir.stored() + "none.emf", written, error));
  EXPECT_EQ(error.rfind("ファイルが見つかりません。", 0), 0u);
  EXPECT_TRUE(written.empty());
  // Only the junk input remains: neither a failed conversion nor a missing input may leave output
  // files behind.
  EXPECT_EQ(dir.fileCount(), 1u);
}

// SHEETDUMP_PATH comes from the build. A program killed by a signal gives -1, so it cannot be
// mistaken for an exit status.
int run(const std::string& args) {
  const int status = std::system((std::string(SHEETDUMP_PATH) + " " + args).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SheetDumpProgram, SaysWhatItWroteOrWhyNot) {
  ScratchDir dir("sheetdump_program");
  dir.write("page one.emf", smallPicture());
  {
    MessageLog log;
    // The path is single-quoted for the shell because of its space. The printed paths go to
    // /dev/null so that only the logged box is checked.
    EXPECT_EQ(run("'" + dir.stored() + "page one.emf' >/dev/null"), 0);
    // Each log line holds the caption, a tab, and the box text with its newlines written as "\n".
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ﾒﾀﾌｧｲﾙ変換\t次のファイルを書き出しました。\\n" + dir.stored() +
                               "page one.png\\n" + dir.stored() + "page one.svg\\n" + dir.stored() +
                               "page one.pdf"}));
  }
  {
    MessageLog log;
    EXPECT_EQ(run("'" + dir.stored() + "none.emf' 2>/dev/null"), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("ﾒﾀﾌｧｲﾙ変換\tファイルが見つかりません。", 0), 0u);
  }
  // With no file given, the test expects status 2 from the usage error.
  EXPECT_EQ(run("2>/dev/null"), 2);  // no file named
}

}  // namespace
}  // namespace kumi::tools
