#pragma once
// A picture box: a page picture drawn scaled to fill the box on white, as
// the copy window's Picture1 and the image window's Image1 show it. Presses,
// movement and releases are reported for the windows to act on.
//
// The picture is played into a kept image at the box's size and blitted,
// never played straight onto the widget (the player works in the coordinates
// of the device it paints on). A box larger than any sensible image keeps a
// smaller one and draws it enlarged.
#include <QImage>
#include <QWidget>
#include <memory>

#include "viewer/ui/page_source.h"

namespace kumi::viewer {

class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  void setPicture(std::shared_ptr<const PagePicture> picture);
  const std::shared_ptr<const PagePicture>& picture() const { return picture_; }

  // The box as drawn on screen: white, with the picture scaled to fill it.
  QImage drawnImage() const;

 signals:
  void pressed(QPointF position, Qt::MouseButton button);
  void moved(QPointF position);
  void released(QPointF position, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::shared_ptr<const PagePicture> picture_;
  QImage kept_;
};

// The picture at its natural size on white, for the clipboard and the word
// processor; a null image when the picture is absent or beyond any real
// sheet at that size.
QImage naturalImage(const PagePicture& picture, int twipsPerPixelX, int twipsPerPixelY,
                    double scale = 1.0);

}  // namespace kumi::viewer
