#pragma once
// ColorForm: the colour editor ("カラー設定"), modal. Sixteen rows: the nine
// fixed colours with their names, the seven user colours with a "参照"
// button that opens the system's colour dialog.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "workbench/editors/editor_openers.h"
#include "workbench/logic/colour_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kumi::workbench {

class ColorForm : public QDialog {
  Q_OBJECT
 public:
  ColorForm(WorkbenchSettings& settings, ConfigPaths& paths, EditorDialogs dialogs, QWidget* parent = nullptr);

  Status load();

  // Row 1-16's swatch; user colour k's button and hidden text box.
  QLabel* swatch(size_t row) const { return swatches_.at(row - 1); }
  QPushButton* browse(size_t k) const { return browse_.at(k - 1); }
  QLineEdit* hiddenBox(size_t k) const { return hidden_.at(k - 1); }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }
  // The colour a swatch shows.
  static QColor swatchColour(const QLabel* swatch);

 private:
  void paint(size_t row, const Rgb& colour);
  void choose(size_t k);
  void save();

  ColourEditor editor_;
  EditorDialogs dialogs_;
  std::array<QLabel*, kFixedColours + kUserColours> swatches_{};
  std::array<QPushButton*, kUserColours> browse_{};
  std::array<QLineEdit*, kUserColours> hidden_{};
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace kumi::workbench
