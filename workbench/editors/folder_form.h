#pragma once
// FolderForm: the folder chooser of the environment editor. A tree of this
// machine's folders, the root "/" playing the drive, opened at the current
// directory; the chosen folder with its closing separator in the text box.
#include <QDialog>
#include <optional>
#include <string>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace kumi::workbench {

class FolderForm : public QDialog {
  Q_OBJECT
 public:
  explicit FolderForm(QWidget* parent = nullptr);

  QTreeView* folders() const { return tree_; }
  QLineEdit* pathBox() const { return text_; }
  // The box's text when the window was left with "ＯＫ".
  const std::optional<std::string>& chosen() const { return chosen_; }
  // Moves the tree to `folder` and shows it in the box, as a click does.
  void showFolder(const QString& folder);

 private:
  QFileSystemModel* model_ = nullptr;
  QTreeView* tree_ = nullptr;
  QLineEdit* text_ = nullptr;
  std::optional<std::string> chosen_;
  bool moved_ = false;  // the user has moved in the tree
};

}  // namespace kumi::workbench
