/*
 * Tests the metafile page source. It writes EMF files into a scratch folder and loads them through
 * makeMetafilePageSource. The tests check the natural size taken from the EMF frame at a given
 * number of twips per pixel, and that painting scales the page into a rectangle. They also check
 * the error text left for missing, directory, truncated, non-EMF and empty files.
 */
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/emf/emf_writer.h"
#include "viewer/ui/page_source.h"
#include "viewer/ui/tests/ui_test_support.h"

namespace kumi::viewer {
namespace {

using testing::ScratchDir;

// An A4 page (frame 210 x 297 mm) with a black square 100 mm from its top
// left corner, 20 mm a side.
std::vector<uint8_t> a4PageWithSquare() {
  const platform::ReferenceDevice printer{4760, 6814, 201, 288, 0, 0};
  platform::EmfWriter w(printer, {0, 0, 21000, 29700}, "page");
  w.setMapMode(platform::MapMode::HiMetric);
  w.selectObject(platform::stockObject(platform::StockObject::BlackBrush));
  // With y growing upward in HiMetric, this square spans 100 to 120 mm right and down from the top
  // left corner.
  w.rectangle({10000, -10000, 12000, -12000});
  return w.finish();
}

void write(const std::string& path, const std::vector<uint8_t>& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

TEST(MetafilePageSource, SizesThePageByItsFrameAndPaintsIt) {
  ScratchDir dir("metafile_source");
  const auto bytes = a4PageWithSquare();
  write(dir.stored() + "0001.emf", bytes);
  QString error;
  const auto page = makeMetafilePageSource()->load(QString::fromStdString(dir.stored() + "0001.emf"), error);
  ASSERT_NE(page, nullptr) << error.toStdString();
  // 210 mm at 96 dots an inch is 793.7 pixels; 297 mm is 1122.5.
  EXPECT_EQ(page->naturalSize(15, 15), QSize(794, 1123));
  // At 12 twips a pixel, 210 mm is 11905.5 twips, which gives 992.1 pixels; 297 mm is 16837.8
  // twips, which gives 1403.1 pixels.
  EXPECT_EQ(page->naturalSize(12, 12), QSize(992, 1403));
  EXPECT_EQ(page->fileBytes().size(), static_cast<qsizetype>(bytes.size()));

  // Drawn at half size, the square's middle (110 mm) lands at 55 mm.
  QImage image(397, 561, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  page->paint(painter, QRectF(image.rect()));
  painter.end();
  // 110 / 210 * 397 is 207.9, truncated to 207, and the y value also comes to 207. The second
  // probe is at 103, about 55 mm, outside the square.
  const int middle = static_cast<int>(110.0 / 210 * 397);
  EXPECT_EQ(image.pixelColor(middle, static_cast<int>(110.0 / 297 * 561)), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(middle / 2, middle / 2), QColor(Qt::white));
}

TEST(MetafilePageSource, ReportsMissingAndMalformedFiles) {
  ScratchDir dir("metafile_source_bad");
  auto bytes = a4PageWithSquare();
  // Only the first 60 bytes of a valid page are kept.
  write(dir.stored() + "short.emf", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60));
  dir.write("text.emf", "not a metafile at all");
  dir.write("empty.emf", "");
  const auto source = makeMetafilePageSource();
  struct Case { const char* name; const char* why; };
  for (const Case& c :
       {Case{"none.emf", kPageMetafileMissing}, Case{"short.emf", kPageMetafileInvalid},
        Case{"text.emf", kPageMetafileInvalid}, Case{"empty.emf", kPageMetafileInvalid}}) {
    QString error;
    EXPECT_EQ(source->load(QString::fromStdString(dir.stored() + c.name), error), nullptr) << c.name;
    EXPECT_EQ(error.toStdString(), c.why) << c.name;
  }
  QString error;
  // A folder's path is reported as missing, the same as a file that does not exist.
  EXPECT_EQ(source->load(QString::fromStdString(dir.stored()), error), nullptr);
  EXPECT_EQ(error.toStdString(), kPageMetafileMissing);
}

}  // namespace
}  // namespace kumi::viewer
