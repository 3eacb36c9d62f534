#include "workbench/ui/help_window.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

// The help page and the logo are compiled into the workbench's window
// library; a static library's resources are registered by hand.
void initWorkbenchResources() { Q_INIT_RESOURCE(workbench); }

namespace kumi::workbench {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  initWorkbenchResources();
  setObjectName("HelpWindow");
  setWindowTitle("kumi ヘルプ");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  QFile page(":/kumidesk/help.html");
  if (page.open(QIODevice::ReadOnly)) browser_->setHtml(QString::fromUtf8(page.readAll()));
  resize(640, 560);
}

void HelpWindow::showTopic(HelpTopic topic) {
  topic_ = topic;
  browser_->scrollToAnchor(topic == HelpTopic::Workbench ? "workbench" : "guide");
}

HelpDesk::HelpDesk(QObject* parent) : QObject(parent) {
  if (qApp != nullptr) qApp->installEventFilter(this);
}

HelpDesk::~HelpDesk() { delete window_.data(); }

HelpWindow* HelpDesk::show(HelpTopic topic) {
  if (!window_) {
    window_ = new HelpWindow();
    window_->setAttribute(Qt::WA_DeleteOnClose);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      window_->move(area.x() + (area.width() - window_->width()) / 2,
                    area.y() + (area.height() - window_->height()) / 2);
    }
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  window_->showTopic(topic);
  return window_;
}

bool HelpDesk::eventFilter(QObject* watched, QEvent* event) {
  // F1 in any window of the workbench, taken where the key arrives first:
  // the focused widget, or a window without one.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      (watched == QApplication::focusWidget() ||
       (QApplication::focusWidget() == nullptr && static_cast<QWidget*>(watched)->isWindow()))) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      showHelpFile();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kumi::workbench
