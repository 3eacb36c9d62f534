/*
 * Attaches small event behaviours to line edits. Each behaviour is a Filter that the box owns as a
 * child and that is installed as the box's own event filter. A filter's lambda returns false to
 * let the event carry on to the box, or true to swallow it. The filter is deleted with the box, so
 * nothing here needs freeing.
 */
#include "workbench/editors/box_behaviour.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace kumi::workbench {
namespace {

// One filter object per behaviour, owned by the box it watches.
class Filter : public QObject {
 public:
  Filter(QObject* owner, std::function<bool(QEvent*)> handle) : QObject(owner), handle_(std::move(handle)) {
    owner->installEventFilter(this);
  }
  // The watched object is ignored; each filter only ever watches its owner.
  bool eventFilter(QObject*, QEvent* event) override { return handle_(event); }

 private:
  std::function<bool(QEvent*)> handle_;
};

}  // namespace

void onFocusIn(QLineEdit* box, std::function<void()> onFocus) {
  new Filter(box, [onFocus = std::move(onFocus)](QEvent* e) {
    // The filter sees FocusIn before the box does, so the text set here is in place when the box
    // takes the focus.
    if (e->type() == QEvent::FocusIn) onFocus();
    return false;
  });
}

void moveFocusOnEnter(QLineEdit* box, QWidget* next) {
  new Filter(box, [next](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    next->setFocus(Qt::TabFocusReason);
    // Swallows the Enter key so the box does not also act on it.
    return true;
  });
}

void selectOptionOnClick(QLineEdit* box, QRadioButton* option) {
  new Filter(box, [option](QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) option->setChecked(true);
    return false;
  });
}

}  // namespace kumi::workbench
