/*
 * Turns one metafile into a PNG, an SVG and a PDF held in memory, then writes them beside it.
 * dumpMetafile reads the bytes with a size cap and asks the player for the picture's size in
 * millimetres. That same byte span and size feed png, svg and pdf in turn, and each of them paints
 * through player::paintMetafile. Missing fonts are checked only after all three are painted and
 * before any file is touched. Writing then happens in two passes over ReplacementFile: every file
 * is created and filled first, and only after that is each one committed.
 */
#include "tools/sheetdump/sheet_dump.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/base/replacement_file.h"
#include "platform/player/font_book.h"
#include "platform/player/player.h"

namespace kumi::tools {
namespace {

namespace player = platform::player;

// A metafile larger than this is no page: refused before it is read.
constexpr std::uintmax_t kMaxMetafileBytes = std::uintmax_t{256} << 20;
// The PNG stays below this many pixels whatever the frame claims.
constexpr double kMaxPngPixels = 100e6;
// The PDF painter's device units are 1/1200 inch, so a 60 mm page is about 2835 units wide.
constexpr int kPdfDpi = 1200;

// The size is taken and the regular-file check made before any reading, so a missing path, a
// directory or an oversized file is refused without opening it.
bool readMetafile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    error = "ファイルが見つかりません。\n" + path;
    return false;
  }
  if (size > kMaxMetafileBytes) {
    error = "メタファイルが大きすぎます。\n" + path;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "ファイルを読めません。\n" + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

QByteArray png(std::span<const uint8_t> bytes, QSizeF mm, std::string& error) {
  // A 60 × 80 mm picture at 150 dpi gives round(354.3) × round(472.4) = 354 × 472 pixels.
  double w = std::round(mm.width() / 25.4 * kDumpDpi), h = std::round(mm.height() / 25.4 * kDumpDpi);
  // Scaling both sides by the square root keeps the aspect ratio, and flooring keeps the product
  // at or under the cap. For example, 23622 × 11811 pixels (about 279 million) is shrunk by about
  // 0.599 to about 14142 × 7071.
  if (w * h > kMaxPngPixels) {
    const double shrink = std::sqrt(kMaxPngPixels / (w * h));
    w = std::floor(w * shrink);
    h = std::floor(h * shrink);
  }
  // A picture that rounds to zero pixels still gets a 1 × 1 image. An allocation that fails gives
  // a null image, which is reported here.
  QImage image(int(std::max(1.0, w)), int(std::max(1.0, h)), QImage::Format_RGB32);
  if (image.isNull()) {
    error = "画像を作るメモリが足りません。";
    return {};
  }
  // The dots per metre are worked out from the final pixel count, so a shrunk PNG still records
  // its true physical size. For example, 354 pixels across 60 mm gives 5900 dots a metre.
  image.setDotsPerMeterX(int(std::lround(image.width() / mm.width() * 1000)));
  image.setDotsPerMeterY(int(std::lround(image.height() / mm.height() * 1000)));
  // Format_RGB32 leaves the pixels uninitialised, and the metafile paints only what it draws, so
  // the page ground has to be filled first.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  player::paintMetafile(painter, bytes, QRectF(image.rect()));
  painter.end();
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // If encoding fails the reason is set, but the returned bytes are those the buffer holds.
  if (!image.save(&buffer, "PNG")) error = "PNG 画像を作れません。";
  return out;
}

// At 2540 dots an inch, one SVG unit is a hundredth of a millimetre. The declared size therefore
// shows at the picture's real size, and the viewBox matches it, for example "0 0 6000 8000" for 60
// × 80 mm.
QByteArray svg(std::span<const uint8_t> bytes, QSizeF mm, const std::string& title) {
  // Drawn in hundredths of a millimetre, shown at the picture's own size.
  const QSize units(int(std::lround(mm.width() * 100)), int(std::lround(mm.height() * 100)));
  QByteArray out;
  QBuffer buffer(&out);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(2540);
  generator.setSize(units);
  generator.setViewBox(QRect(QPoint(0, 0), units));
  generator.setTitle(QString::fromStdString(title));
  generator.setDescription(QStringLiteral("sheetdump"));
  QPainter painter(&generator);
  painter.fillRect(QRect(QPoint(0, 0), units), Qt::white);
  player::paintMetafile(painter, bytes, QRectF(QPointF(0, 0), QSizeF(units)));
  painter.end();
  return out;
}

// ExactMatch keeps the custom millimetre size instead of snapping it to a named paper size, and
// the margins are zero so the picture fills the page.
QByteArray pdf(std::span<const uint8_t> bytes, QSizeF mm, const std::string& title, std::string& error) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kPdfDpi);
  writer.setCreator(QStringLiteral("sheetdump"));
  writer.setTitle(QString::fromStdString(title));
  writer.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) {
    error = "PDF を作れません。";
    return {};
  }
  // The target rectangle is the whole page in writer units, so the metafile is stretched to the
  // page edges.
  player::paintMetafile(painter, bytes, QRectF(0, 0, writer.width(), writer.height()));
  painter.end();
  return out;
}

}  // namespace

const char* const kSheetdumpUsage =
    "使い方: sheetdump FILE\n"
    "  メタファイル FILE (.emf、または .wmf) を PNG 画像、SVG 図形、PDF に変換して、\n"
    "  同じフォルダーに同じ名前で書き出します。書き出したファイルを知らせます。\n";

// replace_extension looks only at the last path component. For "/data/v1.2/logo" the dot in the
// folder name is ignored and ".png" is appended.
std::vector<std::string> dumpPathsFor(const std::string& metafile) {
  std::vector<std::string> out;
  for (const char* ext : {".png", ".svg", ".pdf"}) {
    std::filesystem::path p(metafile);
    p.replace_extension(ext);
    out.push_back(p.string());
  }
  return out;
}

// Nothing is written unless all three outputs were made, and `written` grows only as each file is
// committed.
bool dumpMetafile(const std::string& metafile, std::vector<std::string>& written, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readMetafile(metafile, bytes, error)) return false;
  std::string why;
  // A size from the player is the sign that the bytes are a metafile. Without one, every failure
  // is given the same "not a metafile or damaged" error naming the file.
  const auto mm = player::metafileSizeMm(bytes, &why);
  if (!mm) {
    error = "メタファイルではないか、壊れています。\n" + metafile;
    return false;
  }
  const std::string title = std::filesystem::path(metafile).filename().string();
  QByteArray made[3];
  made[0] = png(bytes, *mm, error);
  if (made[0].isEmpty()) return false;
  made[1] = svg(bytes, *mm, title);
  made[2] = pdf(bytes, *mm, title, error);
  if (made[2].isEmpty()) return false;
  // This check comes after painting and before any file is created, so a page drawn without its
  // text leaves every older output in place.
  if (player::fontsMissing()) {
    // A conversion without its text is no conversion of the page.
    error = "ページを描くフォント (IPA フォント) がないため、文字を変換できません。\n" + metafile;
    return false;
  }

  const std::vector<std::string> paths = dumpPathsFor(metafile);
  std::unique_ptr<platform::ReplacementFile> files[3];
  for (int i = 0; i < 3; ++i) {
    files[i] = std::make_unique<platform::ReplacementFile>();
    if (!files[i]->create(paths[i]) ||
        !files[i]->write(std::string_view(made[i].constData(), size_t(made[i].size())))) {
      error = files[i]->error();
      return false;  // the new files are removed, older ones stay
    }
  }
  // Commits happen in .png, .svg, .pdf order. If one fails, `written` holds only the paths
  // committed before it.
  for (int i = 0; i < 3; ++i) {
    if (!files[i]->commit()) {
      error = files[i]->error();
      return false;
    }
    written.push_back(paths[i]);
  }
  return true;
}

// The heading comes first, then each path on its own line, which is how the program's information
// box shows the list.
std::string dumpReport(const std::vector<std::string>& written) {
  std::string text = "次のファイルを書き出しました。";
  for (const std::string& w : written) text += "\n" + w;
  return text;
}

}  // namespace kumi::tools
