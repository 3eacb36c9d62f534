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
  update();
}

void FaceSampleView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const auto size = platform::player::emfSizeMm(emf_);
  if (!size || size->height() <= 0) return;
  // As tall as the view, as wide as the frame's proportion asks.
  const double h = height();
  const double w = std::min<double>(width(), h * size->width() / size->height());
  platform::player::paintEmf(p, emf_, QRectF(0, 0, w, h));
}

}  // namespace kumi::workbench
