#pragma once
// Form10: the splash window shown while the workbench starts, without
// buttons or a frame.
#include <QWidget>

namespace kumi::workbench {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);
  // Horizontally centred, at a third of the free height.
  void placeOnScreen();
};

}  // namespace kumi::workbench
