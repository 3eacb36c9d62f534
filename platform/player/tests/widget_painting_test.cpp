// Playing straight onto a widget's painter: a widget inside a window paints
// through a painter whose device is the window's buffer, moved to the
// widget's place. The page must land in the widget, not at the window's
// corner or twice as far in.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "platform/player/player.h"
#include "tests/emf_fixtures.h"

namespace kumi::platform::player {
namespace {

using testing::makeEmf;

// Black over the whole frame, so the ink shows exactly where the page went.
std::vector<uint8_t> blackPage() {
  return makeEmf([](EmfWriter& w) {
    w.selectObject(stockObject(StockObject::BlackBrush));
    w.rectangle({0, 0, 1000, 1000});
  });
}

class PageWidget : public QWidget {
 public:
  PageWidget(std::vector<uint8_t> emf, QWidget* parent) : QWidget(parent), emf_(std::move(emf)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    played_ = paintEmf(p, emf_, QRectF(rect()));
  }

 public:
  bool played_ = false;

 private:
  std::vector<uint8_t> emf_;
};

int inkIn(const QImage& img, QRect r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
  }
  return n;
}

TEST(WidgetPainting, APageLandsInTheWidgetWhereverItSitsInItsWindow) {
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette white;
  white.setColor(QPalette::Window, Qt::white);
  window.setPalette(white);
  window.resize(300, 200);
  auto* page = new PageWidget(blackPage(), &window);
  page->setGeometry(120, 70, 100, 80);

  const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(page->played_);
  const QRect inside(122, 72, 96, 76);
  EXPECT_EQ(inkIn(shot, inside), inside.width() * inside.height());
  // Nothing at the window's corner, nothing beyond the widget.
  EXPECT_EQ(inkIn(shot, QRect(0, 0, 110, 60)), 0);
  EXPECT_EQ(inkIn(shot, QRect(230, 0, 70, 200)), 0);
  EXPECT_EQ(inkIn(shot, QRect(0, 160, 300, 40)), 0);
}

}  // namespace
}  // namespace kumi::platform::player
