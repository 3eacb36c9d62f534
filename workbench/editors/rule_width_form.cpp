/*
 * Shows eight rows of rule width, each a label, an editable width and a preview box, and reads and
 * writes the widths through a RuleWidthEditor. A preview box converts its own pixel size into
 * twips, asks rulePreview for the line to draw, keeps that result and repaints from it, converting
 * the twips back to pixels. load must run before the boxes hold any width; after that, "罫線表示" and
 * every activation of the window redraw all previews from the boxes' current text. The twips per
 * pixel used by the previews are fixed when the form is built, but save measures the screen again.
 */
#include "workbench/editors/rule_width_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "platform/base/message_box.h"

namespace kumi::workbench {
namespace {

// Vertical twips per pixel of the screen: 15 at 96 dots per inch.
int screenTwipsPerPixel(const QWidget* w) {
  // A widget's screen can be null, so the primary screen is the fallback; with no screen or a
  // non-positive density the result is 15, which also keeps the division below away from zero.
  const QScreen* s = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
  if (s == nullptr || s->logicalDotsPerInchY() <= 0) return 15;
  // Rounded to the nearest whole twip: 96 dots per inch give 1440/96 = 15, 120 give 12, 72 give
  // 20.
  return static_cast<int>(std::lround(1440.0 / s->logicalDotsPerInchY()));
}

// The rows top to bottom: their boxes and pictures by name.
constexpr const char* kBoxNames[kRuleRows] = {"Text9", "Text10", "Text11", "Text1", "Text2", "Text3", "Text4", "Text5"};

}  // namespace

// Autofill with a white window colour gives an undrawn box a plain white face, so a box whose
// preview is not drawn shows no dark pixel at all.
RulePreviewBox::RulePreviewBox(double twipsPerPixel, QWidget* parent)
    : QWidget(parent), twipsPerPixel_(twipsPerPixel) {
  setMinimumSize(160, 30);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// A 200 by 30 pixel box at 15 twips per pixel is offered as 3000 by 450 twips; the result is
// stored so later repaints redraw the same line until the next draw.
void RulePreviewBox::draw(const std::string& widthText) {
  // In the box's own units: twips.
  preview_ = rulePreview(widthText, width() * twipsPerPixel_, height() * twipsPerPixel_);
  update();
}

void RulePreviewBox::paintEvent(QPaintEvent*) {
  // With nothing drawn the autofilled white background is all that shows.
  if (!preview_.drawn) return;
  QPainter p(this);
  QPen pen(Qt::black);
  pen.setWidth(preview_.penPixels);
  // A flat cap ends the line exactly at its end points, so a full-width line of n pixels darkens n
  // times the box width and no more.
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  // The preview's y and x1 are in twips, so both are divided back into pixels.
  const double y = preview_.y / twipsPerPixel_;
  p.drawLine(QPointF(0, y), QPointF(preview_.x1 / twipsPerPixel_, y));
}

// twipsPerPixel_ is computed in the initializer list and is then passed to every preview box built
// below.
RuleWidthForm::RuleWidthForm(WorkbenchSettings& settings, ConfigPaths& paths, QWidget* parent)
    : QDialog(parent), editor_(settings, paths), twipsPerPixel_(screenTwipsPerPixel(this)) {
  setObjectName("RuleWidthForm");
  setWindowTitle("罫線・線の太さの設定");
  auto* frame = new QGroupBox("設定", this);
  auto* grid = new QGridLayout(frame);
  // Rows are counted from 1, as ruleRowLabel, box and previewBox expect; r and the array index are
  // the 0-based position.
  for (size_t row = 1; row <= kRuleRows; ++row) {
    const int r = static_cast<int>(row - 1);
    grid->addWidget(new QLabel(QString::fromStdString(ruleRowLabel(row)), frame), r, 0);
    QLineEdit* box = boxes_[row - 1] = new QLineEdit(frame);
    box->setObjectName(kBoxNames[row - 1]);
    box->setMaximumWidth(80);
    grid->addWidget(box, r, 1);
    RulePreviewBox* preview = previews_[row - 1] = new RulePreviewBox(twipsPerPixel_, frame);
    preview->setObjectName(QString("Picture%1").arg(row));
    grid->addWidget(preview, r, 2);
  }
  show_ = new QPushButton("罫線表示", this);
  show_->setObjectName("Command3");
  save_ = new QPushButton("登録", this);
  save_->setObjectName("Command1");
  close_ = new QPushButton("終了", this);
  close_->setObjectName("Command2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(show_);
  buttons->addWidget(save_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);

  connect(show_, &QPushButton::clicked, this, &RuleWidthForm::drawPreview);
  connect(save_, &QPushButton::clicked, this, &RuleWidthForm::save);
  // Only a successful save accepts; "終了" rejects, so the dialog's result tells the caller whether
  // anything was written.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog is sized and centred before the file is read, so on a failed open it still has its
// place but the boxes stay empty and the editor's status is returned.
Status RuleWidthForm::load() {
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  if (Status s = editor_.open(); !s) return s;
  for (size_t row = 1; row <= kRuleRows; ++row) box(row)->setText(QString::fromStdString(editor_.width(row)));
  return {};
}

void RuleWidthForm::drawPreview() {
  // Each preview follows the text now in its box, not the value last loaded or saved.
  for (size_t row = 1; row <= kRuleRows; ++row) previewBox(row)->draw(box(row)->text().toStdString());
}

bool RuleWidthForm::event(QEvent* e) {
  // The base handler runs first so the activation is taken in before the previews are drawn; its
  // answer is passed on unchanged.
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) drawPreview();
  return handled;
}

void RuleWidthForm::save() {
  // Every box is copied into the editor before saving, so what is written is what is on screen.
  for (size_t row = 1; row <= kRuleRows; ++row) editor_.setWidth(row, box(row)->text().toStdString());
  // Line 9 is the screen of this moment, whatever the file held.
  const SaveOutcome out = editor_.save(screenTwipsPerPixel(this));
  if (out.saved()) {
    accept();
    return;
  }
  // On failure the dialog stays open with the typed widths kept, and the editor's message and
  // caption are shown.
  platform::messageBox(out.message, out.caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

}  // namespace kumi::workbench
