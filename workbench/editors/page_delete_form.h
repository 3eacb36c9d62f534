#pragma once
// PageDeleteForm: page delete ("ページ削除"), modeless, one instance. The
// page metafiles of DataDir in a list, and deleting all of them or a range.
#include <QWidget>

#include "workbench/logic/page_delete.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kumi::workbench {

class PageDeleteForm : public QWidget {
  Q_OBJECT
 public:
  PageDeleteForm(const WorkbenchSettings& settings, QWidget* parent = nullptr);

  // Selects "すべて" and fills the list; fails when DataDir cannot be listed.
  Status load();

  QListWidget* pageList() const { return list_; }
  QRadioButton* allOption() const { return all_; }
  QRadioButton* rangeOption() const { return range_; }
  QLineEdit* firstBox() const { return first_; }
  QLineEdit* lastBox() const { return last_; }
  QPushButton* startButton() const { return start_; }
  QPushButton* closeButton() const { return close_; }
  QLabel* status() const { return status_; }
  // PageDeleteMode of the last "開始": 1 all pages, 0 a range.
  int pageDeleteMode() const { return mode_; }

 private:
  void fillList();
  void start();
  // A box taking the focus takes the list's selection.
  void takeSelection(QLineEdit* box);

  PageDeleter deleter_;
  int mode_ = 1;
  QListWidget* list_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* range_ = nullptr;
  QLineEdit* first_ = nullptr;
  QLineEdit* last_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace kumi::workbench
