/*
 * Builds demo3's window, whose start button runs a DirectoryRun over the member file. A status
 * callback writes each progress text into the label, repainting at once because the run is
 * synchronous. On failure the label is cleared. On success, a two-second single-shot timer then
 * replaces the last page text with the completion text.
 */
#include "samples/demo3/demo3_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "samples/demo3/directory_run.h"

namespace kumi::samples {

Demo3Window::Demo3Window(client::CallSet& set, QWidget* parent)
    : QWidget(parent),
      set_(set),
      start_(new QPushButton(QStringLiteral("開始"), this)),
      end_(new QPushButton(QStringLiteral("終了"), this)),
      status_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("さんぷる版-3"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(end_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  status_->setMinimumWidth(240);

  connect(start_, &QPushButton::clicked, this, &Demo3Window::start);
  connect(end_, &QPushButton::clicked, qApp, &QApplication::quit);
}

void Demo3Window::start() {
  DirectoryRun run(set_, [this](const std::string& text) {
    status_->setText(QString::fromStdString(text));
    // repaint paints immediately, whereas an update would wait for the event loop, which the run
    // blocks.
    status_->repaint();
  });
  if (!run.run()) {
    status_->clear();
    return;
  }
  // The last page's word stays two seconds; the window keeps answering meanwhile.
  QPointer<QLabel> label(status_);
  // The timer is bound to the window and the label is held by a QPointer, so neither a destroyed
  // window nor a deleted label is touched.
  QTimer::singleShot(2000, this, [label] {
    if (label) label->setText(QString::fromUtf8(kEditDone));
  });
}

}  // namespace kumi::samples
