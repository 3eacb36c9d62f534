/*
 * Builds the frameless, always-on-top splash window: a boxed frame holding the logo and four
 * centred title labels, sized to its contents but at least 480 pixels wide. placeOnScreen then
 * centres it across the primary screen and puts its top a third of the way down.
 */
#include "workbench/ui/splash_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "workbench/logic/function_list.h"
#include "workbench/ui/help_window.h"

namespace kumi::workbench {
namespace {

// A centred label in the given point size and weight, owned by `parent`.
QLabel* label(const QString& text, int pointSize, bool bold, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPointSize(pointSize);
  f.setBold(bold);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Registers the resources first, as the logo below is loaded from a resource path.
  initWorkbenchResources();
  setObjectName("Form10");
  setWindowTitle("kumidesk");
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(2);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(32, 24, 32, 24);
  column->setSpacing(10);
  auto* icon = new QLabel(frame);
  icon->setObjectName("Image1");
  // Scaled to 168 pixels high, keeping its proportions.
  icon->setPixmap(QPixmap(":/kumidesk/logo.bmp").scaledToHeight(84 * 2, Qt::SmoothTransformation));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  column->addWidget(label("kumidesk", 26, true, frame));
  column->addWidget(label("■　組版編　■", 18, true, frame));
  column->addWidget(label(QString::fromUtf8(kSystemTitle.data(), kSystemTitle.size()), 13, false, frame));
  column->addWidget(label("Windows版", 11, false, frame));
  // The natural size widened to at least 480: a 400 × 300 hint gives a fixed 480 × 300.
  setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

void SplashWindow::placeOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen the window stays where it is.
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // A 1080-pixel-high screen and a 300-pixel window put the top at (1080 - 300) / 3 = 260.
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 3);
}

}  // namespace kumi::workbench
