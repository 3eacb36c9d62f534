#pragma once
// RuleWidthForm: the rule-width editor ("罫線・線の太さの設定"), modal. Eight
// rows of a width and its preview line; the preview is drawn by "罫線表示"
// and whenever the window becomes the active one.
#include <QDialog>
#include <QWidget>
#include <array>

#include "workbench/logic/rule_width_editor.h"

class QLineEdit;
class QPushButton;

namespace kumi::workbench {

// One preview box: a black line of the width its text asks for, drawn when
// told to (as a picture box keeps what was drawn until it is cleared).
class RulePreviewBox : public QWidget {
  Q_OBJECT
 public:
  RulePreviewBox(double twipsPerPixel, QWidget* parent);
  // Clears the box and draws the line of `widthText`.
  void draw(const std::string& widthText);
  const RulePreview& preview() const { return preview_; }
  QSize sizeHint() const override { return {200, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double twipsPerPixel_;
  RulePreview preview_;
};

class RuleWidthForm : public QDialog {
  Q_OBJECT
 public:
  RuleWidthForm(WorkbenchSettings& settings, ConfigPaths& paths, QWidget* parent = nullptr);

  Status load();
  // "罫線表示".
  void drawPreview();

  QLineEdit* box(size_t row) const { return boxes_.at(row - 1); }
  RulePreviewBox* previewBox(size_t row) const { return previews_.at(row - 1); }
  QPushButton* showButton() const { return show_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }
  int twipsPerPixel() const { return twipsPerPixel_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void save();

  RuleWidthEditor editor_;
  int twipsPerPixel_ = 15;
  std::array<QLineEdit*, kRuleRows> boxes_{};
  std::array<RulePreviewBox*, kRuleRows> previews_{};
  QPushButton* show_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace kumi::workbench
