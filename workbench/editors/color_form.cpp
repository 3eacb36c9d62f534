/*
 * Builds the colour settings dialog from colourRows(). The first kFixedColours rows show a fixed
 * colour and its name. Each later row gets a browse button and a hidden text box, indexed by a
 * 1-based user-colour number k. load sizes and centres the dialog, opens the editor and fills the
 * user rows from it. choose and save send changes through the editor, which holds the colours, so
 * the swatches only reflect its state.
 */
#include "workbench/editors/color_form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/base/message_box.h"

namespace kumi::workbench {
namespace {

// Converts UTF-8 bytes with an explicit length, so the view needs no terminating null.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
QColor qcolor(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

ColorForm::ColorForm(WorkbenchSettings& settings, ConfigPaths& paths, EditorDialogs dialogs, QWidget* parent)
    : QDialog(parent), editor_(settings, paths), dialogs_(std::move(dialogs)) {
  setObjectName("ColorForm");
  setWindowTitle("カラー設定");
  auto* grid = new QGridLayout;
  const auto& rows = colourRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const ColourRow& row = rows[i];
    const int r = static_cast<int>(i);
    grid->addWidget(new QLabel(qs(row.firstCode), this), r, 0);
    grid->addWidget(new QLabel(qs(row.secondCode), this), r, 1);
    // Swatches show their colour through the palette's Window role, which only paints because
    // auto-fill is on.
    QLabel* swatch = swatches_[i] = new QLabel(this);
    swatch->setObjectName(qs(row.swatch));
    swatch->setFixedSize(60, 20);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    grid->addWidget(swatch, r, 2);
    if (i < kFixedColours) {
      grid->addWidget(new QLabel(qs(row.name), this), r, 3);
      // paint takes a 1-based row, hence i + 1.
      paint(i + 1, row.colour);
      continue;
    }
    // For the first row after the fixed ones, k is 1. Its button and hidden box go into slot 0,
    // and its swatch is row kFixedColours + 1.
    const size_t k = i - kFixedColours + 1;
    QPushButton* button = browse_[k - 1] = new QPushButton("参照", this);
    button->setObjectName(qs(row.button));
    grid->addWidget(button, r, 3);
    connect(button, &QPushButton::clicked, this, [this, k] { choose(k); });
    QLineEdit* hidden = hidden_[k - 1] = new QLineEdit(this);
    // The hidden boxes are named Text1, Text2, … by k.
    hidden->setObjectName(QString("Text%1").arg(k));
    hidden->hide();
  }
  save_ = new QPushButton("登録", this);
  save_->setObjectName("Command6");
  close_ = new QPushButton("終了", this);
  close_->setObjectName("Command7");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, &ColorForm::save);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

QColor ColorForm::swatchColour(const QLabel* swatch) { return swatch->palette().color(QPalette::Window); }

void ColorForm::paint(size_t row, const Rgb& colour) {
  QPalette p = swatch(row)->palette();
  p.setColor(QPalette::Window, qcolor(colour));
  swatch(row)->setPalette(p);
}

Status ColorForm::load() {
  adjustSize();
  // The dialog is sized to its layout first, so that centring on the primary screen uses the final
  // size.
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  // If the editor fails to open, the status goes back and the user rows keep whatever they showed
  // before.
  if (Status s = editor_.open(); !s) return s;
  for (size_t k = 1; k <= kUserColours; ++k) {
    hiddenBox(k)->setText(QString::fromStdString(toUtf8(editor_.text(k))));
    paint(kFixedColours + k, editor_.colour(k));
  }
  return {};
}

void ColorForm::choose(size_t k) {
  // With no colour dialog provided, the browse buttons do nothing.
  if (!dialogs_.chooseColour) return;
  // The dialog starts at the row's colour; Cancel keeps it (a dialog that
  // gave back black on Cancel would lose the colour).
  const auto chosen = dialogs_.chooseColour(this, qcolor(editor_.colour(k)));
  // An empty or invalid answer leaves the row's colour unchanged.
  if (!chosen || !chosen->isValid()) return;
  editor_.choose(k, Rgb{static_cast<uint8_t>(chosen->red()), static_cast<uint8_t>(chosen->green()),
                        static_cast<uint8_t>(chosen->blue())});
  hiddenBox(k)->setText(QString::fromStdString(editor_.text(k)));
  paint(kFixedColours + k, editor_.colour(k));
}

void ColorForm::save() {
  const SaveOutcome out = editor_.save();
  if (out.saved()) {
    accept();
    return;
  }
  // On failure the error is shown and the dialog stays open, so the user can retry or close.
  platform::messageBox(out.message, out.caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

}  // namespace kumi::workbench
