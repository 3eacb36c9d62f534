#pragma once
// Small behaviours the editors give their boxes: a box that takes its text
// from a list when it receives the focus, Enter moving the focus on, and a
// mouse press in a box selecting the option it belongs to.
#include <functional>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace kumi::workbench {

// Whenever `box` receives the input focus, `onFocus` runs first (it sets
// the box's text).
void onFocusIn(QLineEdit* box, std::function<void()> onFocus);

// Enter (Return or the keypad's Enter) in `box` moves the focus to `next`.
void moveFocusOnEnter(QLineEdit* box, QWidget* next);

// A mouse press in `box` selects `option`.
void selectOptionOnClick(QLineEdit* box, QRadioButton* option);

}  // namespace kumi::workbench
