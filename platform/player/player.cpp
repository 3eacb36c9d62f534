#include "platform/player/player.h"

#include <cmath>

#include "platform/emf/byte_io.h"
#include "platform/emf/emf_reader.h"
#include "platform/player/emf_player.h"
#include "platform/player/font_book.h"
#include "platform/player/painter_canvas.h"
#include "platform/player/pdf_canvas.h"
#include "platform/player/wmf_player.h"

namespace kumi::platform::player {
namespace {

// A raster patch for a vector device is kept to this many pixels; a larger
// one is made at a lower resolution and scaled.
constexpr double kMaxPatchPixels = 40e6;
// Images larger than this on a side are refused.
constexpr double kMaxImageSide = 30000;

FontBook& bookOf(const PaintOptions& o) { return o.fonts != nullptr ? *o.fonts : defaultFontBook(); }

bool looksLikeEmf(std::span<const uint8_t> b) {
  const ByteView v(b);
  return v.need(0, 44) && v.u32(0) == 1 && v.u32(40) == 0x464D4520;
}

Affine placement(const QPainter& p, const PictureInfo& info, const QRectF& target) {
  // Without the offset of a widget painted inside its window: that stays
  // with the painter and applies to whatever the canvas draws.
  const QTransform d = p.combinedTransform();
  return frameOnto(info, target.x(), target.y(), target.width(), target.height())
      .then({d.m11(), d.m12(), d.m21(), d.m22(), d.dx(), d.dy()});
}

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// A metafile whose bytes end before it does was cut off while it was being
// written: refused whole, so that half a page never passes for a page.
std::optional<PictureInfo> wholePicture(std::span<const uint8_t> emf, std::string* error) {
  auto info = readPictureInfo(emf, error);
  if (!info) return std::nullopt;
  if (auto cut = emf::cutOffReason(emf)) {
    setError(error, std::move(*cut));
    return std::nullopt;
  }
  return info;
}

// What a play came to: false when nothing could be drawn; a damaged file
// drawn as far as it was sound still says why it stopped.
bool played(const PlayResult& r, std::string* error) {
  if (!r.ok) {
    setError(error, r.error);
    return false;
  }
  setError(error, r.complete ? std::string() : r.error);
  return true;
}

// Raster operations on a vector device: the page as an image shows it,
// replayed up to the record that combines.
PainterCanvas::RasterPrefix rasterPrefix(std::span<const uint8_t> emf, FontBook& fonts,
                                         const Affine& toDevice, const PaintOptions& options) {
  return [emf, &fonts, toDevice, antialias = options.antialias](const QRect& area, size_t last) {
    const double scale =
        std::min(1.0, std::sqrt(kMaxPatchPixels / (double(area.width()) * area.height())));
    QImage img(std::max(1, int(std::ceil(area.width() * scale))),
               std::max(1, int(std::ceil(area.height() * scale))), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDevicePixelRatio(1);
    {
      QPainter ip(&img);
      PainterCanvas patch(ip, fonts, {antialias});
      playEmf(emf, patch,
              toDevice.then(Affine::translation(-area.x(), -area.y())).then(Affine::scaling(scale, scale)),
              last);
    }
    return scale < 1 ? img.scaled(area.size()) : img;
  };
}

}  // namespace

bool playEmfOnPdfPage(pdf::PdfDocument& document, std::span<const uint8_t> emf, double dpi,
                      double pageHeightPt, const QRectF& target, const PaintOptions& options,
                      std::string* error) {
  const auto info = wholePicture(emf, error);
  if (!info) return false;
  if (!(target.width() > 0) || !(target.height() > 0) || !(dpi > 0)) {
    setError(error, "the target rectangle is empty");
    return false;
  }
  const Affine toDevice = frameOnto(*info, target.x(), target.y(), target.width(), target.height());
  FontBook& fonts = bookOf(options);
  PdfCanvas canvas(document, fonts, dpi, pageHeightPt);
  canvas.setRasterPrefix(rasterPrefix(emf, fonts, toDevice, options));
  return played(playEmf(emf, canvas, toDevice), error);
}

bool paintEmf(QPainter& painter, std::span<const uint8_t> emf, const QRectF& target,
              const PaintOptions& options, std::string* error) {
  const auto info = wholePicture(emf, error);
  if (!info) return false;
  if (!(target.width() > 0) || !(target.height() > 0)) {
    setError(error, "the target rectangle is empty");
    return false;
  }
  const Affine toDevice = placement(painter, *info, target);
  FontBook& fonts = bookOf(options);
  PainterCanvas canvas(painter, fonts, {options.antialias});
  if (!canvas.rasterDevice()) canvas.setRasterPrefix(rasterPrefix(emf, fonts, toDevice, options));
  return played(playEmf(emf, canvas, toDevice), error);
}

bool paintWmf(QPainter& painter, std::span<const uint8_t> wmf, const QRectF& target,
              const PaintOptions& options, std::string* error) {
  const auto emf = wmfToEmf(wmf, 100, 100, error);
  return emf && paintEmf(painter, *emf, target, options, error);
}

bool paintMetafile(QPainter& painter, std::span<const uint8_t> bytes, const QRectF& target,
                   const PaintOptions& options, std::string* error) {
  if (looksLikeEmf(bytes)) return paintEmf(painter, bytes, target, options, error);
  return paintWmf(painter, bytes, target, options, error);
}

std::optional<QSizeF> emfSizeMm(std::span<const uint8_t> emf, std::string* error) {
  const auto info = wholePicture(emf, error);
  if (!info) return std::nullopt;
  return QSizeF(info->widthMm(), info->heightMm());
}

std::optional<QSizeF> wmfSizeMm(std::span<const uint8_t> wmf, std::string* error) {
  const auto pic = readWmfPicture(wmf, error);
  if (!pic) return std::nullopt;
  double w = 0, h = 0;
  if (pic->placeable && pic->placeable->inch != 0) {
    const auto& p = *pic->placeable;
    w = std::abs(double(p.right) - p.left) * 25.4 / p.inch;
    h = std::abs(double(p.bottom) - p.top) * 25.4 / p.inch;
  } else if (pic->box) {
    w = std::abs(double(pic->box->right) - pic->box->left) * 25.4 / 96;
    h = std::abs(double(pic->box->bottom) - pic->box->top) * 25.4 / 96;
  }
  if (!(w > 0 && h > 0)) {
    setError(error, "the metafile gives no size");
    return std::nullopt;
  }
  return QSizeF(w, h);
}

std::optional<QSizeF> metafileSizeMm(std::span<const uint8_t> bytes, std::string* error) {
  if (looksLikeEmf(bytes)) return emfSizeMm(bytes, error);
  return wmfSizeMm(bytes, error);
}

std::optional<QImage> renderEmf(std::span<const uint8_t> emf, double dpi,
                                const PaintOptions& options, std::string* error) {
  const auto size = emfSizeMm(emf, error);
  if (!size) return std::nullopt;
  const double w = std::round(size->width() / 25.4 * dpi), h = std::round(size->height() / 25.4 * dpi);
  if (!(dpi > 0) || !(w >= 1 && h >= 1) || w > kMaxImageSide || h > kMaxImageSide) {
    setError(error, "the page is too large or too small for an image at this resolution");
    return std::nullopt;
  }
  QImage img(int(w), int(h), QImage::Format_RGB32);
  if (img.isNull()) {
    setError(error, "not enough memory for the image");
    return std::nullopt;
  }
  img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  QPainter p(&img);
  if (!paintEmf(p, emf, QRectF(0, 0, w, h), options, error)) return std::nullopt;
  return img;
}

}  // namespace kumi::platform::player
