/*
 * Builds the environment editor window over EnvironmentEditor: a label, text box and browse button
 * for each entry of environmentBoxes(), a direct-printing choice, and save and close buttons. load
 * reads the editor into the widgets, and takeBoxes copies every box and the option back before any
 * save or folder choice. The editor's SaveOutcome decides whether the window stays open, closes
 * with accept, or closes with reject. Hidden rows still get boxes, so their values pass through
 * load and save unchanged.
 */
#include "workbench/editors/environment_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/base/message_box.h"

namespace kumi::workbench {
namespace {

using B = EnvironmentBox;

// The rows the window shows; the others (Text4, Text6, Text8) lie outside
// it and only carry their values.
bool shown(B b) { return b != B::ViewerProgram && b != B::DevProgram && b != B::SpreadsheetProgram; }
// Only these two boxes browse through the folder chooser; every other box uses the file dialog.
bool chosenByFolder(B b) { return b == B::DataDir || b == B::ProgramDir; }

// The file dialog's filter, as the home platform's dialog lists it.
const QString kFileFilter = "実行ﾌｧｲﾙ(*.exe);;All Files (*)";

// Shows the outcome's own message and caption with a single OK button.
void report(const SaveOutcome& out, platform::MsgIcon icon) {
  platform::messageBox(out.message, out.caption, platform::MsgButtons::Ok, icon);
}

}  // namespace

EnvironmentForm::EnvironmentForm(WorkbenchSettings& settings, ConfigPaths& paths, EditorDialogs dialogs,
                                 QWidget* parent)
    : QDialog(parent), editor_(settings, paths), dialogs_(std::move(dialogs)) {
  setObjectName("EnvironmentForm");
  setWindowTitle("ファイル環境設定");
  auto* grid = new QGridLayout;
  int row = 0;
  for (const EnvironmentBoxInfo& info : environmentBoxes()) {
    // The enum value indexes boxes_ and browse_, so each box's value must lie below
    // kEnvironmentBoxes.
    const size_t i = static_cast<size_t>(info.box);
    auto* label = new QLabel(QString::fromUtf8(info.label.data(), static_cast<int>(info.label.size())), this);
    boxes_[i] = new QLineEdit(this);
    boxes_[i]->setObjectName(QString::fromUtf8(info.control.data(), static_cast<int>(info.control.size())));
    boxes_[i]->setMinimumWidth(360);
    browse_[i] = new QPushButton("参照", this);
    browse_[i]->setObjectName("Browse" + boxes_[i]->objectName());
    const B b = info.box;
    connect(browse_[i], &QPushButton::clicked, this,
            [this, b] { chosenByFolder(b) ? chooseFolder(b) : chooseFile(b); });
    // Hidden rows are never added to the grid and row is not advanced, so the shown rows stay
    // contiguous.
    if (!shown(b)) {
      label->hide();
      boxes_[i]->hide();
      browse_[i]->hide();
      continue;
    }
    grid->addWidget(label, row, 0);
    grid->addWidget(boxes_[i], row, 1);
    grid->addWidget(browse_[i], row, 2);
    ++row;
  }
  // The hint lies below the window's client area, with the viewer's row.
  auto* hint = new QLabel("手入力する場合は必ず最後の￥まで入力してください。", this);
  // Created hidden and never placed in a layout.
  hint->hide();

  auto* frame = new QGroupBox("ダイレクト印刷", this);
  on_ = new QRadioButton("する", frame);
  on_->setObjectName("Option1");
  off_ = new QRadioButton("しない", frame);
  off_->setObjectName("Option2");
  auto* options = new QHBoxLayout(frame);
  options->addWidget(on_);
  options->addWidget(off_);
  options->addStretch();

  save_ = new QPushButton("登録", this);
  save_->setObjectName("Command1");
  close_ = new QPushButton("終了", this);
  close_->setObjectName("Command2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, &EnvironmentForm::save);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void EnvironmentForm::load() {
  adjustSize();
  // Centring comes after adjustSize, so rect() already has the final size; with no primary screen
  // the window is not moved.
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  // A failed open is reported, but the boxes are still filled from whatever the editor holds.
  if (Status s = editor_.open(); !s) {
    platform::messageBox(s.error, kErrorCaption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
  }
  for (const EnvironmentBoxInfo& info : environmentBoxes()) {
    box(info.box)->setText(QString::fromStdString(editor_.text(info.box)));
  }
  (editor_.directPrint() ? on_ : off_)->setChecked(true);
}

void EnvironmentForm::takeBoxes() {
  for (const EnvironmentBoxInfo& info : environmentBoxes()) editor_.setText(info.box, box(info.box)->text().toStdString());
  editor_.setDirectPrint(on_->isChecked());
}

void EnvironmentForm::chooseFolder(B b) {
  if (!dialogs_.chooseFolder) return;
  const std::string target(b == B::DataDir ? kDataDirTarget : kProgramDirTarget);
  const auto chosen = dialogs_.chooseFolder(this);
  // Left with "終了", the box keeps what the user typed in it.
  if (!chosen) return;
  // All boxes are taken first, so the editor's choice works with what the user has typed in the
  // other boxes.
  takeBoxes();
  // A choice that is not saved is reported and leaves the box as it was.
  if (const SaveOutcome out = editor_.chooseFolder(target, *chosen); !out.saved()) {
    report(out, platform::MsgIcon::Error);
    return;
  }
  // The box is found again through the target, and it shows the editor's text after the choice,
  // not the raw folder text.
  box(editor_.boxOfTarget(target))->setText(QString::fromStdString(editor_.text(editor_.boxOfTarget(target))));
}

void EnvironmentForm::chooseFile(B b) {
  if (!dialogs_.openFile) return;
  // A chosen file only replaces the box's text; it reaches the editor at the next takeBoxes.
  if (const auto file = dialogs_.openFile(this, kFileFilter)) box(b)->setText(QString::fromStdString(*file));
}

void EnvironmentForm::save() {
  takeBoxes();
  const SaveOutcome out = editor_.save();
  switch (out.kind) {
    case SaveOutcome::Kind::Saved:
      accept();
      break;
    // Refused keeps the window open with everything typed still in the boxes.
    case SaveOutcome::Kind::Refused:
      // The stop icon of the required-field check; the editor stays.
      report(out, platform::MsgIcon::Error);
      break;
    case SaveOutcome::Kind::Failed:
      report(out, platform::MsgIcon::Error);
      // Failed reports the message and then closes the window through reject.
      reject();
      break;
  }
}

}  // namespace kumi::workbench
