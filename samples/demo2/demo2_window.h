#pragma once
// demo2's window: "開始" sets the sample page, "終了" ends the program, and a
// label says "実行終了" for a while (two seconds) once the page is done.
#include <QWidget>

#include "samples/client/call_set.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kumi::samples::demo2 {

class Demo2Window : public QWidget {
 public:
  explicit Demo2Window(client::CallSet& set, int doneShownMs = 2000, QWidget* parent = nullptr);

  QPushButton* startButton() const { return start_; }
  QPushButton* endButton() const { return end_; }
  QLabel* doneLabel() const { return done_; }

 private:
  client::CallSet& set_;
  QPushButton* start_;
  QPushButton* end_;
  QLabel* done_;
  QTimer* clear_;
};

}  // namespace kumi::samples::demo2
