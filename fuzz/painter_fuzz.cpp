// The players on a QPainter, as the viewer, the print program and the page
// exporter call them: page metafiles and WMF pictures painted onto an image
// (hard-edged and smooth) and onto a PDF page, the toolkit's and our own,
// where raster operations take the patch path. The bytes are painted as they are and, so that random
// input reaches the record handlers, once more as records behind a valid
// EMF and WMF header.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/wrapped_metafiles.h"
#include "platform/pdf/pdf_document.h"
#include "platform/player/player.h"

namespace {

using namespace kumi::platform;
namespace pl = kumi::platform::player;

// Fonts need an application; the offscreen platform needs no display.
void startQt() {
  static int argc = 1;
  static char name[] = "painter_fuzz";
  static char* argv[] = {name, nullptr};
  // Never ended: at exit the toolkit's own statics go first, and ending
  // the application after them crashes in its font database.
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

void onImage(std::span<const uint8_t> bytes, bool antialias) {
  QImage image(120, 170, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  pl::PaintOptions options;
  options.antialias = antialias;
  std::string error;
  pl::paintMetafile(painter, bytes, QRectF(4, 4, 112, 162), options, &error);
}

void onPdf(std::span<const uint8_t> bytes) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&out);
  pdf.setResolution(72);
  QPainter painter(&pdf);
  pl::paintEmf(painter, bytes, QRectF(0, 0, 200, 280));
}

// Our own PDF, thrown away as it is written.
void onOurPdf(std::span<const uint8_t> bytes) {
  pdf::PdfDocument doc;
  if (!doc.open("/dev/null", {"fuzz", "fuzz"})) return;
  doc.beginPage(200, 280);
  pl::playEmfOnPdfPage(doc, bytes, 72, 280, QRectF(0, 0, 200, 280));
  doc.endPage();
  doc.finish();
}

void paint(std::span<const uint8_t> bytes, bool pdf) {
  onImage(bytes, false);
  onImage(bytes, true);
  if (const auto mm = pl::emfSizeMm(bytes)) {
    // As the page exporter does, at a resolution that keeps the image small.
    if (mm->width() * mm->height() < 1e6) (void)pl::renderEmf(bytes, 4.0);
    if (pdf) {
      onPdf(bytes);
      onOurPdf(bytes);
    }
  }
}

}  // namespace

// The font library's configuration, held by the application that is never
// ended, is all the leak check would report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startQt();
  const std::span<const uint8_t> bytes(data, size);
  paint(bytes, true);

  // The same bytes as the records of a page metafile...
  paint(kumi::fuzzing::asPageMetafile(bytes), true);

  // ...and of a Windows metafile.
  paint(kumi::fuzzing::asWindowsMetafile(bytes), false);
  return 0;
}
