#include "viewer/ui/page_display.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kumi::viewer {
namespace {

// The kept image holds at most this many device pixels (32 MB): a display up
// to this size is kept whole, a larger one as the viewport's part and a
// margin around it.
constexpr qint64 kMaxKeptPixels = qint64{4096} * 2048;

qint64 pixelCount(const QSize& s, qreal ratio) {
  return qint64(s.width() * ratio + 1) * qint64(s.height() * ratio + 1);
}

}  // namespace

PageDisplay::PageDisplay(QWidget* parent) : QWidget(parent) {
  setObjectName("Picture2");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageDisplay::setPicture(std::shared_ptr<const PagePicture> picture) {
  picture_ = std::move(picture);
  kept_ = QImage();
  keptArea_ = QRect();
  update();
}

QRect PageDisplay::areaToKeep(const QRect& needed) const {
  const qreal ratio = devicePixelRatioF();
  if (pixelCount(size(), ratio) <= kMaxKeptPixels) return rect();
  // What the viewport shows, and as much again around it, so that scrolling
  // by a step or two stays inside the kept image.
  QRect shown = visibleRegion().boundingRect();
  if (shown.isEmpty()) shown = needed;  // painted off screen (render(), grab())
  shown |= needed;
  const QRect wide = shown.adjusted(-shown.width() / 2, -shown.height() / 2, shown.width() / 2,
                                    shown.height() / 2) &
                     rect();
  if (pixelCount(wide.size(), ratio) <= kMaxKeptPixels) return wide;
  return pixelCount(shown.size(), ratio) <= kMaxKeptPixels ? shown : needed;
}

void PageDisplay::playInto(const QRect& area) {
  const qreal ratio = devicePixelRatioF();
  kept_ = QImage((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  keptArea_ = area;
  keptFor_ = size();
  if (kept_.isNull()) {  // no memory for it: the next paint tries again
    keptArea_ = QRect();
    return;
  }
  kept_.setDevicePixelRatio(ratio);
  kept_.fill(palette().color(QPalette::Base));  // the system window colour
  QPainter into(&kept_);
  into.setRenderHint(QPainter::Antialiasing);
  into.setRenderHint(QPainter::SmoothPixmapTransform);
  // The whole page at the display's size, moved so the area lands on the
  // image; the image's bounds clip the rest.
  into.translate(-QPointF(area.topLeft()));
  picture_->paint(into, QRectF(rect()));
}

void PageDisplay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect needed = event->rect() & rect();
  if (!picture_) {
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    return;
  }
  if (needed.isEmpty()) return;
  if (keptFor_ != size() || !keptArea_.contains(needed)) playInto(areaToKeep(needed));
  if (!keptArea_.contains(needed)) {
    painter.fillRect(needed, palette().color(QPalette::Base));
    return;
  }
  const qreal ratio = kept_.devicePixelRatio();
  painter.drawImage(needed, kept_,
                    QRectF(QPointF(needed.topLeft() - keptArea_.topLeft()) * ratio,
                           QSizeF(needed.size()) * ratio));
}

void PageDisplay::mousePressEvent(QMouseEvent* event) { emit pressed(event->button()); }

void PageDisplay::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

void PageDisplay::wheelEvent(QWheelEvent* event) {
  emit wheelTurned(event->angleDelta(), event->pixelDelta(), event->modifiers());
  event->accept();
}

}  // namespace kumi::viewer
