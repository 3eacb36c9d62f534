#pragma once
// embedhost's window: page metafiles embedded as pictures in a
// multi-document area, arranged, saved as one picture set and reopened.
// Each picture offers its verbs: 表示 (the picture at its natural size in a
// window of its own), 印刷 (through sheetpress) and 変換 (a PNG image
// through pageexport), from the 図 menu or the picture's context menu.
#include <QMainWindow>
#include <QImage>
#include <QMdiArea>
#include <optional>
#include <string>

#include "embedhost/logic/picture_set.h"
#include "embedhost/logic/picture_verbs.h"

namespace kumi::embedhost {

class PictureView;

class HostWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `settings`: where the verbs find the programs and the work folder;
  // without them the verbs say so.
  HostWindow(workbench::ProgramStarter& starter, std::optional<HostSettings> settings,
             QWidget* parent = nullptr);

  // Embeds the page metafile at `path` (a path of this system). False, after
  // saying why, when it is no page metafile.
  bool insertMetafile(const QString& path);
  bool openSet(const QString& path);
  bool saveSet(const QString& path);

  QMdiArea* area() const { return area_; }
  PictureView* activePicture() const;
  // The verbs on one picture.
  void showPicture(PictureView* picture);
  void printPicture(PictureView* picture);
  void convertPicture(PictureView* picture);
  // The set as it stands: each picture with its window's place.
  PictureSet currentSet() const;

 private:
  void buildMenus();
  PictureView* addPicture(EmbeddedPicture picture, bool placed);
  void startVerb(const std::optional<workbench::Command>& command, const std::string& error, const QString& done);
  void updateCaption();

  workbench::ProgramStarter& starter_;
  std::optional<HostSettings> settings_;
  QMdiArea* area_;
  QString setPath_;
};

// One embedded picture: its bytes, drawn to fit its window.
class PictureView : public QWidget {
  Q_OBJECT
 public:
  PictureView(EmbeddedPicture picture, QSizeF sizeMm, QWidget* parent = nullptr);
  const EmbeddedPicture& picture() const { return picture_; }
  QSizeF sizeMm() const { return sizeMm_; }
  // The natural size on this screen.
  QSize naturalSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EmbeddedPicture picture_;
  QSizeF sizeMm_;
  QImage page_;
};

}  // namespace kumi::embedhost
