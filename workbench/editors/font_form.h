#pragma once
// FontForm: the font editor ("フォントの指定"), modeless, one instance. The
// faces the printer offers at the left, the nine boxes F1 to F9 at the
// right, each with a sample of its face drawn as a page draws it.
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "workbench/logic/font_editor.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kumi::workbench {

class FaceSampleView;

class FontForm : public QWidget {
  Q_OBJECT
 public:
  FontForm(WorkbenchSettings& settings, ConfigPaths& paths, std::vector<std::string> faces,
           QWidget* parent = nullptr);

  // Fills the list and the boxes; a failure is returned for the caller to
  // report (the workbench then ends, as after any failed opening).
  Status load();

  QListWidget* faceList() const { return list_; }
  QLineEdit* box(size_t number) const { return boxes_.at(number - 1); }
  FaceSampleView* sample(size_t number) const { return samples_.at(number - 1); }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void save();

  FontEditor editor_;
  std::vector<std::string> faces_;
  QListWidget* list_ = nullptr;
  std::array<QLineEdit*, kFontBoxes> boxes_{};
  std::array<FaceSampleView*, kFontBoxes> samples_{};
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace kumi::workbench
