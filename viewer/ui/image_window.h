#pragma once
// Form6, the image window: the copy window's picture at a percentage, in an
// image the user drags about with the mouse. The window is made once and
// reused; every "イメージ" sizes and centres it again.
//
// Positions are worked out in twips by the logic (copy_image.h) and placed
// in pixels with the screen's twips per pixel.
#include <QWidget>
#include <memory>

#include "viewer/logic/copy_image.h"
#include "viewer/ui/page_source.h"
#include "viewer/ui/screen_units.h"

class QRubberBand;

namespace kumi::viewer {

class PictureView;

class ImageWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ImageWindow(QWidget* parent = nullptr);

  // The margins around the image, from the design and this window's frame.
  SizeD margins() const;
  // Shows `picture` at `percentText` (see imageFactor), sized, centred and
  // captioned; not modal.
  void showPicture(std::shared_ptr<const PagePicture> picture, const std::string& percentText);

  PictureView* image() const { return image_; }
  const TwipsPerPixel& twipsPerPixel() const { return tpp_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SizeD frameTwips() const;
  void grab(QPointF insideImage);
  void follow(QPointF insideImage);
  void drop(QPointF insideImage);
  QPoint toPixels(PointD twips) const;

  TwipsPerPixel tpp_;
  PictureView* image_;
  QRubberBand* outline_;
  bool dragging_ = false;
  bool backgroundPressed_ = false;
  DragStart start_;
};

}  // namespace kumi::viewer
