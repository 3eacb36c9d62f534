#pragma once
// EnvironmentForm: the environment editor ("ファイル環境設定"), modal. The
// boxes, the direct-printing options and the buttons over EnvironmentEditor;
// the rows the window does not show still pass their values through.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "workbench/editors/editor_openers.h"
#include "workbench/logic/environment_editor.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kumi::workbench {

class EnvironmentForm : public QDialog {
  Q_OBJECT
 public:
  EnvironmentForm(WorkbenchSettings& settings, ConfigPaths& paths, EditorDialogs dialogs,
                  QWidget* parent = nullptr);

  // Loads the editor (EnvironmentEditor::open); a failure is reported and
  // the window opens with what could be read.
  void load();

  QLineEdit* box(EnvironmentBox b) const { return boxes_[static_cast<size_t>(b)]; }
  QPushButton* browse(EnvironmentBox b) const { return browse_[static_cast<size_t>(b)]; }
  QRadioButton* printOn() const { return on_; }
  QRadioButton* printOff() const { return off_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void chooseFolder(EnvironmentBox b);
  void chooseFile(EnvironmentBox b);
  void save();
  void takeBoxes();

  EnvironmentEditor editor_;
  EditorDialogs dialogs_;
  std::array<QLineEdit*, kEnvironmentBoxes> boxes_{};
  std::array<QPushButton*, kEnvironmentBoxes> browse_{};
  QRadioButton* on_ = nullptr;
  QRadioButton* off_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace kumi::workbench
