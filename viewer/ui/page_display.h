#pragma once
// Picture2, the page display: paints its page scaled to its own size on the
// window background, and reports presses, pointer movement and the wheel.
//
// The page is played into a kept image of the part of the display around
// what the viewport shows (the whole display while it is small), so moving
// the display to scroll costs a copy, not a replay of the page, and a
// zoomed display far larger than any image is still drawn at its own scale.
// The page is never played straight onto the widget: the player works in
// the coordinates of the device it paints on, and a widget paints through
// its window's backing store.
#include <QImage>
#include <QWidget>
#include <memory>

#include "viewer/ui/page_source.h"

namespace kumi::viewer {

class PageDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit PageDisplay(QWidget* parent = nullptr);

  // nullptr takes the page off; the size stays as it is.
  void setPicture(std::shared_ptr<const PagePicture> picture);
  const std::shared_ptr<const PagePicture>& picture() const { return picture_; }

  // The part of the display (in its own pixels) the kept image holds; empty
  // before the first paint.
  QRect keptArea() const { return keptArea_; }

 signals:
  void pressed(Qt::MouseButton button);
  void pointerMoved(QPointF position);
  // A turn of the wheel over the page, in eighths of a degree (as Qt gives
  // them), or a pixel delta from a touchpad (null otherwise).
  void wheelTurned(QPoint angleDelta, QPoint pixelDelta, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QRect areaToKeep(const QRect& needed) const;
  void playInto(const QRect& area);

  std::shared_ptr<const PagePicture> picture_;
  QImage kept_;
  QRect keptArea_;
  QSize keptFor_;  // the display size the kept image was played at
};

}  // namespace kumi::viewer
