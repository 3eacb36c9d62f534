#include "workbench/editors/folder_form.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/base/paths.h"
#include "workbench/logic/environment_editor.h"

namespace kumi::workbench {

FolderForm::FolderForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FolderForm");
  setWindowTitle("環境設定");
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  // The root "/" is the tree's one top row, as the one drive of this machine.
  model_->setRootPath("");
  tree_ = new QTreeView(this);
  tree_->setObjectName("Dir1");
  tree_->setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();

  auto* label = new QLabel("選択ファイルパス名：", this);
  text_ = new QLineEdit(this);
  text_->setObjectName("Text1");
  auto* ok = new QPushButton("ＯＫ", this);
  ok->setObjectName("Command1");
  auto* close = new QPushButton("終了", this);
  close->setObjectName("Command2");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addWidget(label);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  resize(420, 420);

  auto follow = [this](const QModelIndex& index) {
    if (index.isValid()) text_->setText(QString::fromStdString(folderChoiceText(model_->filePath(index).toStdString())));
  };
  connect(tree_, &QTreeView::clicked, this, follow);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
  connect(ok, &QPushButton::clicked, this, [this] {
    chosen_ = text_->text().toStdString();
    accept();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // Opened at the current directory, the box still empty. The model reads
  // folders in the background: the tree is brought to the start again as
  // each level arrives, until the user moves it.
  showFolder(QDir::currentPath());
  text_->clear();
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
    if (!moved_) tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
  });
  connect(tree_, &QTreeView::pressed, this, [this] { moved_ = true; });
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    move(s->geometry().center() - rect().center());
  }
}

void FolderForm::showFolder(const QString& folder) {
  const QModelIndex index = model_->index(folder);
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
}

}  // namespace kumi::workbench
