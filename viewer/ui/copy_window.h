#pragma once
// Form5, the copy window: the metafile the panel's clipboard command picked
// (CurrentFile), put on the clipboard as a metafile or as the picture drawn,
// converted by the outside program sheetdump, opened at a percentage in the
// image window, saved as a bitmap, or handed to the word processor.
//
// The window is modeless and reused: open() loads whatever CurrentFile names
// now. What touches the desktop (the clipboard, the word processor, the
// folder for the word processor's document) comes through hooks, so tests
// pin it.
#include <QWidget>
#include <functional>
#include <memory>

#include "viewer/logic/program_launcher.h"
#include "viewer/logic/viewer_state.h"
#include "viewer/logic/word_document.h"
#include "viewer/ui/page_source.h"
#include "viewer/ui/screen_units.h"

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace kumi::viewer {

class ImageWindow;
class PictureView;

class CopyWindow : public QWidget {
  Q_OBJECT
 public:
  CopyWindow(ViewerState& state, const PageSource& pictures, ProgramLauncher& launcher,
             QWidget* parent = nullptr);
  ~CopyWindow() override;

  // The load: centred, captioned with CurrentFile, the picture assigned (a
  // failure is shown under "エラー" and the window stays open), then shown.
  void open();

  // Takes the data (even on failure); false when the clipboard refused it.
  std::function<bool(QMimeData* data)> putOnClipboard;
  // Where the word processor is; nullopt when none is installed.
  WordProcessorLookup findWordProcessor;
  // The folder the word processor's document is written to.
  std::function<QString()> documentFolder;

  ImageWindow* imageWindow() const { return image_.get(); }
  PictureView* pictureBox() const { return picture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  bool assignPicture(QString& error);
  void copy();
  void copyDrawn();
  void convert();
  void saveBitmap();
  void toWordProcessor();
  void showImage();
  void setStatus(std::string_view text);

  ViewerState& state_;
  const PageSource& pictures_;
  ProgramLauncher& launcher_;
  TwipsPerPixel tpp_;
  std::unique_ptr<ImageWindow> image_;
  bool loaded_ = false;

  PictureView* picture_ = nullptr;  // Picture1
  QLineEdit* percent_ = nullptr;    // Text1
  QLabel* status_ = nullptr;        // Label1
};

}  // namespace kumi::viewer
