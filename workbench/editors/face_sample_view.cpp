#include "workbench/editors/face_sample_view.h"

#include <QPainter>
#include <algorithm>

#include "platform/base/cp932.h"
#include "platform/player/player.h"
#include "workbench/logic/face_sample.h"

namespace kumi::workbench {

FaceSampleView::FaceSampleView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 24);
  setFace({});
}

void FaceSampleView::setFace(const std::string& face) {
  // A face the file cannot hold is refused on saving; the sample shows the
  // nearest the renderer would get.
  emf_ = faceSampleMetafile(platform::utf8ToCp932Lossy(face));
  drawn_ = QImage();
  update();
}

void FaceSampleView::paintEvent(QPaintEvent*) {
  // Played into an image first, as the viewer shows its pages: the player
  // paints onto a painter of its own, whatever state a widget's painter is in.
  if (drawn_.size() != size()) {
    drawn_ = QImage(size(), QImage::Format_RGB32);
    drawn_.fill(Qt::white);
    const auto frame = platform::player::emfSizeMm(emf_);
    if (frame && frame->height() > 0) {
      // As tall as the view, as wide as the frame's proportion asks.
      const double h = height();
      const double w = std::min<double>(width(), h * frame->width() / frame->height());
      QPainter image(&drawn_);
      platform::player::paintEmf(image, emf_, QRectF(0, 0, w, h));
    }
  }
  QPainter(this).drawImage(0, 0, drawn_);
}

}  // namespace kumi::workbench
