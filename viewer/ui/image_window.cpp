/*
 * Form6 shows a picture at a percentage in a window sized and centred to fit. The picture can be
 * dragged under a rubber-band outline and brought back by a click on the background. The layout
 * and drag positions come from the twip-based layout functions, and every twip value is converted
 * to pixels through tpp_. grab stores the drag start, follow moves the outline while dragging_ is
 * set, and drop clears it and moves the image.
 */
#include "viewer/ui/image_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "viewer/logic/viewer_config.h"
#include "viewer/ui/picture_view.h"

namespace kumi::viewer {

ImageWindow::ImageWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      tpp_(screenTwipsPerPixel(screen())),
      image_(new PictureView(this)),
      outline_(new QRubberBand(QRubberBand::Rectangle, this)) {
  setObjectName("Form6");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  resize(twipsRect(tpp_, 0, 0, int(kImageWindowClient.width), int(kImageWindowClient.height)).size());
  image_->setObjectName("Image1");
  image_->setGeometry(twipsRect(tpp_, int(kImageDesigned.left), int(kImageDesigned.top),
                                int(kImageDesigned.width), int(kImageDesigned.height)));
  image_->setCursor(Qt::OpenHandCursor);
  connect(image_, &PictureView::pressed, this, [this](QPointF at, Qt::MouseButton b) {
    if (b == Qt::LeftButton) grab(at);
  });
  connect(image_, &PictureView::moved, this, [this](QPointF at) { follow(at); });
  connect(image_, &PictureView::released, this, [this](QPointF at, Qt::MouseButton) { drop(at); });
}

// Returns the frame's extra width and height in twips. showPicture subtracts it from the layout's
// outer size.
SizeD ImageWindow::frameTwips() const {
  // Once shown, the window system says how thick the frame is; before that,
  // the style's title bar and border stand in for it.
  QSize frame = frameGeometry().size() - size();
  if (!isVisible() || frame.isEmpty()) {
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // The fallback when the window system gives no frame: with a border of 4 and a title bar of 22
    // pixels, the frame is 8 x 30 pixels.
    frame = QSize(2 * border, title + 2 * border);
  }
  return {double(frame.width()) * tpp_.x, double(frame.height()) * tpp_.y};
}

SizeD ImageWindow::margins() const { return imageWindowMargins(frameTwips()); }

// Rounds to the nearest pixel on each axis independently.
QPoint ImageWindow::toPixels(PointD twips) const {
  return QPoint(static_cast<int>(std::lround(twips.x / tpp_.x)),
                static_cast<int>(std::lround(twips.y / tpp_.y)));
}

void ImageWindow::showPicture(std::shared_ptr<const PagePicture> picture,
                              const std::string& percentText) {
  // Restored first, so the resize and move below apply to a normal window.
  if (isMinimized() || isMaximized()) showNormal();
  const double factor = imageFactor(percentText);
  const SizeD margins = this->margins();
  SizeD natural;
  if (picture) {
    const QSize px = picture->naturalSize(tpp_.x, tpp_.y);
    // The natural size in twips is a whole number of pixels; a null picture keeps it 0 x 0.
    natural = {double(px.width()) * tpp_.x, double(px.height()) * tpp_.y};
  }
  const ImageWindowLayout layout = layoutImageWindow(natural, factor, margins);
  image_->setPicture(std::move(picture));
  image_->setGeometry(0, 0, static_cast<int>(std::lround(layout.image.width / tpp_.x)),
                      static_cast<int>(std::lround(layout.image.height / tpp_.y)));
  // The layout gives the outer size; the window is sized by its client area.
  const SizeD frame = frameTwips();
  // The client size is the outer size less the frame. With an outer width of 6000 twips, a frame
  // of 120 and 15 twips a pixel, it is 392 pixels.
  const QSize client(static_cast<int>(std::lround((layout.window.width - frame.width) / tpp_.x)),
                     static_cast<int>(std::lround((layout.window.height - frame.height) / tpp_.y)));
  resize(client);
  if (const QScreen* s = screen()) {
    const QRect area = s->geometry();
    const QSize outer(static_cast<int>(std::lround(layout.window.width / tpp_.x)),
                      static_cast<int>(std::lround(layout.window.height / tpp_.y)));
    // Centred by the outer size, so the frame is included.
    move(area.left() + centredOffset(area.width(), outer.width()),
         area.top() + centredOffset(area.height(), outer.height()));
  }
  setWindowTitle(QString::fromUtf8(kImageWindowCaption.data(), int(kImageWindowCaption.size())));
  show();
  raise();
}

void ImageWindow::grab(QPointF insideImage) {
  dragging_ = true;
  // The press point inside the image is converted to twips before dragStartAt turns it into the
  // drag start.
  start_ = dragStartAt({insideImage.x() * tpp_.x, insideImage.y() * tpp_.y});
  outline_->setGeometry(image_->geometry());
  outline_->show();
  outline_->raise();
}

void ImageWindow::follow(QPointF insideImage) {
  if (!dragging_) return;
  // The pointer is moved into window coordinates, since the outline is a child of the window.
  const QPointF pointer = image_->mapToParent(insideImage);
  const PointD to = dropOnBackground({pointer.x() * tpp_.x, pointer.y() * tpp_.y}, start_);
  outline_->move(toPixels(to));
}

void ImageWindow::drop(QPointF insideImage) {
  if (!dragging_) return;
  dragging_ = false;
  outline_->hide();
  const QPointF pointer = image_->mapToParent(insideImage);
  PointD to;
  // A release inside the image's own rectangle is placed relative to the image's current left and
  // top. Any other release is placed as a drop on the background.
  if (image_->rect().contains(insideImage.toPoint())) {
    const QPoint left = image_->pos();
    to = dropOnImage({double(left.x()) * tpp_.x, double(left.y()) * tpp_.y},
                     {insideImage.x() * tpp_.x, insideImage.y() * tpp_.y}, start_);
  } else {
    to = dropOnBackground({pointer.x() * tpp_.x, pointer.y() * tpp_.y}, start_);
  }
  image_->move(toPixels(to));
}

void ImageWindow::mousePressEvent(QMouseEvent* event) {
  // Records a left press that reaches the window itself, so a release knows whether the click
  // began on the background.
  backgroundPressed_ = event->button() == Qt::LeftButton;
}

void ImageWindow::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the background (pressed and released there) brings the image back.
  if (backgroundPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    image_->move(toPixels({kBackgroundClickLeft, kBackgroundClickTop}));
  }
  backgroundPressed_ = false;
}

}  // namespace kumi::viewer
