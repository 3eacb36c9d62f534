/*
 * Builds the page delete window over the deleter: a list of its entries, a choice between deleting
 * all pages and deleting a page range, start and close buttons, and a status line. load checks the
 * deleter and fills the list. start either asks for confirmation or checks the range, then runs
 * the deletion under a wait cursor, refills the list and warns about anything the report names as
 * undeletable. Focus entering either range box copies the list's selected entry into it, and Enter
 * moves from the first box to the last and on to start.
 */
#include "workbench/editors/page_delete_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/base/message_box.h"
#include "workbench/editors/box_behaviour.h"

namespace kumi::workbench {
namespace {

// Passes the length explicitly, so the view needs no terminating zero.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Every refusal shows the same text; only the caption tells which check failed.
void refuse(std::string_view caption) {
  platform::messageBox(kBadInputText, caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

}  // namespace

PageDeleteForm::PageDeleteForm(const WorkbenchSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), deleter_(settings) {
  setObjectName("PageDeleteForm");
  setWindowTitle("ページ削除");

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("ページ一覧", this));
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setMinimumWidth(120);
  list_->setFont(QFont("monospace"));
  left->addWidget(list_, 1);

  auto* frame = new QGroupBox("削除範囲", this);
  all_ = new QRadioButton("すべて", frame);
  all_->setObjectName("Option3");
  range_ = new QRadioButton("ページ指定", frame);
  range_->setObjectName("Option4");
  first_ = new QLineEdit(frame);
  first_->setObjectName("Text3");
  first_->setMaximumWidth(80);
  last_ = new QLineEdit(frame);
  last_->setObjectName("Text4");
  last_->setMaximumWidth(80);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(all_, 0, 0, 1, 2);
  grid->addWidget(range_, 1, 0, 1, 2);
  grid->addWidget(first_, 2, 0);
  grid->addWidget(new QLabel("ページから", frame), 2, 1);
  grid->addWidget(last_, 3, 0);
  grid->addWidget(new QLabel("ページまで", frame), 3, 1);

  start_ = new QPushButton("開始", this);
  start_->setObjectName("Cmd6");
  close_ = new QPushButton("終了", this);
  close_->setObjectName("Cmd7");
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(close_);

  auto* right = new QVBoxLayout;
  right->addWidget(frame);
  right->addLayout(buttons);
  right->addWidget(status_);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  // Clicking "ページ指定" moves the focus to the first box, whose focus handler then fills it from the
  // list selection.
  connect(range_, &QRadioButton::clicked, this, [this] { first_->setFocus(Qt::MouseFocusReason); });
  selectOptionOnClick(first_, range_);
  onFocusIn(first_, [this] { takeSelection(first_); });
  onFocusIn(last_, [this] { takeSelection(last_); });
  moveFocusOnEnter(first_, last_);
  moveFocusOnEnter(last_, start_);
  connect(start_, &QPushButton::clicked, this, &PageDeleteForm::start);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

Status PageDeleteForm::load() {
  // The window starts on "すべて" each time it is loaded.
  all_->setChecked(true);
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  // A failed check returns before the list is filled, and the opener deletes the window.
  if (Status s = deleter_.check(); !s) return s;
  fillList();
  return {};
}

void PageDeleteForm::fillList() {
  list_->clear();
  for (const std::string& entry : deleter_.entries()) list_->addItem(QString::fromStdString(entry));
}

void PageDeleteForm::takeSelection(QLineEdit* box) {
  const QListWidgetItem* item = list_->currentItem();
  box->setText(item != nullptr && item->isSelected() ? item->text() : QString());
}

void PageDeleteForm::start() {
  // mode_ records the choice for this run: 1 for all pages, 0 for a range.
  mode_ = all_->isChecked() ? 1 : 0;
  DeleteReport report;
  if (mode_ == 1) {
    const auto answer = platform::messageBox(kConfirmAllText, kConfirmCaption, platform::MsgButtons::YesNo,
                                             platform::MsgIcon::Question);
    // Any answer other than Yes returns before the cursor is set, so nothing needs restoring.
    if (answer != platform::MsgAnswer::Yes) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report = deleter_.deleteAll();
  } else {
    const RangeCheck range = checkRange(first_->text().toStdString(), last_->text().toStdString());
    switch (range.kind) {
      case RangeCheck::Kind::Missing:
        refuse(kMissingInputCaption);
        // Only Missing clears both boxes; Order and NoNumber keep the typed numbers so they can be
        // corrected.
        first_->clear();
        last_->clear();
        return;
      case RangeCheck::Kind::Order:
        refuse(kOrderCaption);
        return;
      case RangeCheck::Kind::NoNumber:
        refuse(kRangeCaption);
        return;
      case RangeCheck::Kind::Ok:
        break;
    }
    range_->setChecked(true);
    // The cursor is set only once the checks have passed, so every path that sets it reaches the
    // restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report = deleter_.deleteRange(range);
  }
  // The list is refilled from the deleter, so it shows only what remains after the deletion.
  fillList();
  QApplication::restoreOverrideCursor();
  status_->setText(qs(kDoneText));
  close_->setFocus(Qt::OtherFocusReason);
  // The warning comes after the list and status are updated, and only when the message built from
  // the report is non-empty.
  if (const std::string text = undeletableMessage(report); !text.empty()) {
    platform::messageBox(text, kPageDeleteCaption, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
  }
}

}  // namespace kumi::workbench
