/*
 * Builds demo2's window: the same button and label layout as demo1, plus a single-shot timer owned
 * by the window. Start runs the style sample synchronously, shows the done text and starts the
 * timer. The timer's timeout clears the label doneShownMs later, while the event loop keeps
 * running.
 */
#include "samples/demo2/demo2_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "samples/demo2/style_sample.h"

namespace kumi::samples::demo2 {

Demo2Window::Demo2Window(client::CallSet& set, int doneShownMs, QWidget* parent)
    : QWidget(parent),
      set_(set),
      start_(new QPushButton(QStringLiteral("開始"), this)),
      end_(new QPushButton(QStringLiteral("終了"), this)),
      done_(new QLabel(this)),
      clear_(new QTimer(this)) {
  setWindowTitle(QStringLiteral("さんぷる版-2"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(end_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(done_);
  done_->setMinimumWidth(240);

  // The event loop keeps running while the label shows the text.
  clear_->setSingleShot(true);
  // The header's default is 2000 ms; the window test passes 50.
  clear_->setInterval(doneShownMs);
  connect(clear_, &QTimer::timeout, done_, &QLabel::clear);
  connect(start_, &QPushButton::clicked, this, [this] {
    runStyleSample(set_);
    done_->setText(QString::fromUtf8(kDoneText));
    // Starting a QTimer that is already running restarts it, so a second click keeps the text for
    // a full interval again.
    clear_->start();
  });
  connect(end_, &QPushButton::clicked, qApp, &QApplication::quit);
}

}  // namespace kumi::samples::demo2
