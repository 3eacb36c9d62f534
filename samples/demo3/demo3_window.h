#pragma once
// demo3's window: "開始" sets the member directory from SAMPLE.DAT, "終了"
// ends the program, and a label shows how far the run has come.
#include <QWidget>

#include "samples/client/call_set.h"

class QLabel;
class QPushButton;

namespace kumi::samples {

class Demo3Window : public QWidget {
 public:
  explicit Demo3Window(client::CallSet& set, QWidget* parent = nullptr);

  QPushButton* startButton() const { return start_; }
  QPushButton* endButton() const { return end_; }
  QLabel* statusLabel() const { return status_; }

 private:
  void start();

  client::CallSet& set_;
  QPushButton* start_;
  QPushButton* end_;
  QLabel* status_;
};

}  // namespace kumi::samples
