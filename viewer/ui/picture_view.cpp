/*
 * Draws a page picture into a kept white RGB image that matches the widget's size, then blits that
 * image. A new image is painted only when a new picture is set or the widget size changes.
 * paintedAt returns a null image past kMaxImagePixels; painting then falls back to a shrunk image
 * drawn enlarged, and to plain white if even that fails. Press, move and release are forwarded as
 * signals with their positions, and naturalImage goes through the same size guard.
 */
#include "viewer/ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kumi::viewer {
namespace {

// Some 64 M pixels: an A0 sheet at screen resolution is about 15 M.
constexpr qint64 kMaxImagePixels = qint64{64} << 20;

// With no picture the result is a plain white image; a size of 10000 × 8000 (80 M pixels, over
// 67,108,864) gives a null image.
QImage paintedAt(const PagePicture* picture, QSize size) {
  if (size.width() <= 0 || size.height() <= 0 ||
      qint64{size.width()} * size.height() > kMaxImagePixels) {
    return {};
  }
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (picture != nullptr) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture->paint(painter, QRectF(image.rect()));
  }
  return image;
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(std::shared_ptr<const PagePicture> picture) {
  picture_ = std::move(picture);
  kept_ = QImage();
  update();
}

QImage PictureView::drawnImage() const { return paintedAt(picture_.get(), size()); }

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // After the shrink fallback the kept image is smaller than the widget, so each paint retries the
  // full size before shrinking again.
  if (kept_.isNull() || kept_.size() != size()) {
    kept_ = paintedAt(picture_.get(), size());
    if (kept_.isNull() && width() > 0 && height() > 0) {
      // Too large to keep whole: a smaller image, drawn enlarged.
      const double shrink = std::sqrt(double(kMaxImagePixels) / (double(width()) * height()));
      kept_ = paintedAt(picture_.get(), QSize(std::max(1, int(width() * shrink)),
                                              std::max(1, int(height() * shrink))));
    }
  }
  if (kept_.isNull()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  painter.drawImage(QRectF(rect()), kept_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->position(), event->button());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  emit released(event->position(), event->button());
}

QImage naturalImage(const PagePicture& picture, int twipsPerPixelX, int twipsPerPixelY,
                    double scale) {
  const QSize natural = picture.naturalSize(twipsPerPixelX, twipsPerPixelY);
  // The size is rounded per side, so 794 × 1123 at scale 0.5 gives 397 × 562 (561.5 rounds away
  // from zero).
  const QSize size(static_cast<int>(std::lround(natural.width() * scale)),
                   static_cast<int>(std::lround(natural.height() * scale)));
  return paintedAt(&picture, size);
}

}  // namespace kumi::viewer
