/*
 * Builds the modeless font editor over FontEditor: the list of faces it was given, and for each
 * box number a label, a text box and a FaceSampleView that redraws whenever the box's text
 * changes. load fills the list and then the boxes from the editor. save copies every box back and
 * closes the window only when the editor reports the save as done. Giving a box the focus copies
 * the list's selected face into it, so the list works as a picker for whichever box is entered
 * next.
 */
#include "workbench/editors/font_form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/base/message_box.h"
#include "workbench/editors/box_behaviour.h"
#include "workbench/editors/face_sample_view.h"

namespace kumi::workbench {

FontForm::FontForm(WorkbenchSettings& settings, ConfigPaths& paths, std::vector<std::string> faces, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(settings, paths), faces_(std::move(faces)) {
  setObjectName("FontForm");
  setWindowTitle("フォントの指定");

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("フォント一覧", this));
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setMinimumWidth(200);
  left->addWidget(list_, 1);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("書体Ｎｏ", this), 0, 0);
  grid->addWidget(new QLabel("使用フォント名", this), 0, 1);
  // Numbers run from 1 to kFontBoxes and double as grid rows, because row 0 holds the headers.
  for (size_t n = 1; n <= kFontBoxes; ++n) {
    const int row = static_cast<int>(n);
    grid->addWidget(new QLabel(QString::fromStdString(fontRowLabel(n)), this), row, 0);
    QLineEdit* box = boxes_[n - 1] = new QLineEdit(this);
    box->setObjectName(QString("Text%1").arg(n));
    box->setMinimumWidth(200);
    grid->addWidget(box, row, 1);
    FaceSampleView* sample = samples_[n - 1] = new FaceSampleView(this);
    sample->setObjectName(QString("Sample%1").arg(n));
    grid->addWidget(sample, row, 2);
    // The face selected in the list goes into the box that takes the focus.
    onFocusIn(box, [this, box] {
      const QListWidgetItem* item = list_->currentItem();
      // With no selected item the box is cleared, so entering a box while nothing is selected
      // empties it.
      box->setText(item != nullptr && item->isSelected() ? item->text() : QString());
    });
    // Each edit, typed or taken from the list, rebuilds that row's sample.
    connect(box, &QLineEdit::textChanged, sample, [sample](const QString& t) { sample->setFace(t.toStdString()); });
  }

  save_ = new QPushButton("登録", this);
  save_->setObjectName("Command1");
  close_ = new QPushButton("終了", this);
  close_->setObjectName("Command2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close_);

  auto* right = new QVBoxLayout;
  right->addLayout(grid);
  right->addStretch();
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  connect(save_, &QPushButton::clicked, this, &FontForm::save);
  // "終了" closes without copying the boxes, so unsaved edits are dropped.
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

Status FontForm::load() {
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  list_->clear();
  for (const std::string& face : faces_) list_->addItem(QString::fromStdString(face));
  // On failure the list is already filled but the boxes stay empty; the opener deletes the window.
  if (Status s = editor_.open(); !s) return s;
  for (size_t n = 1; n <= kFontBoxes; ++n) box(n)->setText(QString::fromStdString(editor_.face(n)));
  return {};
}

void FontForm::save() {
  // Every box is handed over before the single save, so the editor sees the whole set at once.
  for (size_t n = 1; n <= kFontBoxes; ++n) editor_.setFace(n, box(n)->text().toStdString());
  const SaveOutcome out = editor_.save();
  if (out.saved()) {
    close();
    return;
  }
  // Nothing typed is lost: the editor stays open with its boxes.
  platform::messageBox(out.message, out.caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

}  // namespace kumi::workbench
