/*
 * Form5 builds its controls at twip positions scaled by the screen's twips per pixel. open()
 * centres the window, loads ViewerState's currentFile through the PageSource into the picture
 * view, and shows it. Each button acts on that picture or file: the clipboard copies, the
 * sheetdump conversion, the BMP save, the image window and the word processor hand-off. Every
 * action rereads currentFile from the shared state. The hooks get desktop defaults in the
 * constructor and can be replaced afterwards.
 */
#include "viewer/ui/copy_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <cstdlib>

#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"
#include "viewer/logic/copy_image.h"
#include "viewer/logic/viewer_config.h"
#include "viewer/ui/clipboard_data.h"
#include "viewer/ui/image_window.h"
#include "viewer/ui/picture_view.h"

namespace kumi::viewer {
namespace {

constexpr std::string_view kErrorCaption = "エラー";
// The picture goes to the word processor drawn at this resolution.
constexpr double kDocumentDpi = 200;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), int(text.size())); }

// Takes ownership of `data`: without a clipboard it is deleted here, otherwise the clipboard owns
// it after setMimeData.
bool toSystemClipboard(QMimeData* data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) {
    delete data;
    return false;
  }
  clipboard->clear();
  clipboard->setMimeData(data);
  return true;
}

std::optional<std::string> wordProcessorOnPath() {
  const char* path = std::getenv("PATH");
  // With no PATH in the environment, only /usr/bin and /bin are searched.
  return findWordProcessor(path != nullptr ? path : "/usr/bin:/bin");
}

}  // namespace

// The twips per pixel are fixed from the screen at construction. The image window has no Qt parent
// and lives as long as this window through image_.
CopyWindow::CopyWindow(ViewerState& state, const PageSource& pictures, ProgramLauncher& launcher,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      state_(state),
      pictures_(pictures),
      launcher_(launcher),
      tpp_(screenTwipsPerPixel(screen())),
      image_(std::make_unique<ImageWindow>()) {
  setObjectName("Form5");
  // The panel is the program: closing it ends the program, whatever copy and
  // image windows are still open beside it.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Neither window may end the program when it closes, so only the panel does.
  image_->setAttribute(Qt::WA_QuitOnClose, false);
  // Desktop defaults; tests assign their own hooks after construction.
  putOnClipboard = toSystemClipboard;
  findWordProcessor = wordProcessorOnPath;
  documentFolder = [] { return QDir::tempPath(); };
  build();
}

CopyWindow::~CopyWindow() = default;

void CopyWindow::build() {
  resize(twipsRect(tpp_, 0, 0, 5040, 5430).size());
  // Every button sits in the same column, 1215 x 375 twips. The bitmap and word processor buttons
  // are created hidden, but they are still connected below.
  auto button = [&](const char* name, const char* caption, int top, bool shown) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setGeometry(twipsRect(tpp_, 3720, top, 1215, 375));
    b->setVisible(shown);
    return b;
  };
  picture_ = new PictureView(this);
  picture_->setObjectName("Picture1");
  picture_->setGeometry(twipsRect(tpp_, 120, 240, 3135, 4635));
  auto* image = button("Command1", "イメージ", 240, true);
  auto* copy = button("Command2", "コピー", 840, true);
  auto* convert = button("Command4", "ﾒﾀﾌｧｲﾙ変換", 1440, true);
  auto* close = button("Command5", "終了", 2040, true);
  auto* bitmap = button("Command6", "ﾋﾞｯﾄﾏｯﾌﾟ保存", 2760, false);
  auto* word = button("Command3", "ＷＯＲＤへ", 3360, false);
  percent_ = new QLineEdit("100", this);
  percent_->setObjectName("Text1");
  percent_->setGeometry(twipsRect(tpp_, 4200, 3960, 495, 270));
  percent_->hide();
  status_ = new QLabel(this);
  status_->setObjectName("Label1");
  // The label is as tall and as wide as its text needs: 2280 x 180 twips
  // would clip it.
  QRect label = twipsRect(tpp_, 480, 5040, 2280, 180);
  // The label grows to the font's height and to the width of the clipboard message plus 4 pixels.
  label.setHeight(std::max(label.height(), status_->fontMetrics().height()));
  label.setWidth(std::max(label.width(), status_->fontMetrics().horizontalAdvance(qs(kClipboardWritten)) + 4));
  status_->setGeometry(label);

  connect(image, &QPushButton::clicked, this, &CopyWindow::showImage);
  connect(copy, &QPushButton::clicked, this, &CopyWindow::copy);
  connect(convert, &QPushButton::clicked, this, &CopyWindow::convert);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(bitmap, &QPushButton::clicked, this, &CopyWindow::saveBitmap);
  connect(word, &QPushButton::clicked, this, &CopyWindow::toWordProcessor);
  // Only a left press on the picture copies the drawn image.
  connect(picture_, &PictureView::pressed, this, [this](QPointF, Qt::MouseButton b) {
    if (b == Qt::LeftButton) copyDrawn();
  });
}

void CopyWindow::open() {
  if (const QScreen* s = screen()) {
    // Centres on the whole screen using the outer frame size. A 1920-pixel screen and a 500-pixel
    // frame give an x of 710.
    const QRect area = s->geometry();
    move(area.left() + centredOffset(area.width(), frameGeometry().width()),
         area.top() + centredOffset(area.height(), frameGeometry().height()));
  }
  setWindowTitle(qs(kCopyWindowPrefix) + QString::fromStdString(state_.currentFile));
  status_->clear();
  // resizeEvent reloads only once this is set, so resizes before the first open do nothing.
  loaded_ = true;
  QString error;
  // On a failure the view holds a null picture, yet the window is still shown.
  if (!assignPicture(error)) platform::messageBox(error.toStdString(), kErrorCaption);
  show();
  raise();
  activateWindow();
}

bool CopyWindow::assignPicture(QString& error) {
  // A null picture is passed on too, which empties the view.
  auto picture = pictures_.load(QString::fromStdString(platform::nativePath(state_.currentFile)), error);
  picture_->setPicture(picture);
  return picture != nullptr;
}

void CopyWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Skipped before the first open and while minimized.
  if (!loaded_ || isMinimized()) return;
  // The caption and the picture again; a failure here is not reported.
  setWindowTitle(qs(kCopyWindowPrefix) + QString::fromStdString(state_.currentFile));
  QString ignored;
  assignPicture(ignored);
}

void CopyWindow::setStatus(std::string_view text) { status_->setText(qs(text)); }

// Copies the metafile bytes unchanged, with a bitmap drawn at the screen resolution. The status
// appears only when the clipboard took the data; a refusal is not reported here.
void CopyWindow::copy() {
  const auto& picture = picture_->picture();
  if (!picture) return;
  const QImage image = naturalImage(*picture, tpp_.x, tpp_.y);
  if (putOnClipboard(metafileMimeData(picture->fileBytes(), metafileKindOf(picture->fileBytes()), image))) setStatus(kClipboardWritten);
}

void CopyWindow::copyDrawn() {
  // A null drawn image and a refused clipboard both end in the same refusal message.
  const QImage drawn = picture_->drawnImage();
  if (!drawn.isNull() && putOnClipboard(imageMimeData(drawn))) {
    setStatus(kClipboardWritten);
    return;
  }
  platform::messageBox(kClipboardRefused, kClipboardRefusedCaption);
}

void CopyWindow::convert() {
  // Runs sheetdump.exe from ProgramDir with currentFile as its argument and ProgramDir as its
  // working folder.
  Command command{state_.programDir + "sheetdump.exe", {state_.currentFile}, state_.programDir};
  // Recorded before the start, so a command that fails to start is still recorded.
  state_.lastCommand = command.text();
  std::string error;
  if (!launcher_.start(command, error)) platform::messageBox(error, kErrorCaption);
}

void CopyWindow::saveBitmap() {
  const auto path = bitmapPathFor(state_.currentFile);
  // bitmapPathFor gives nothing for a name it cannot derive a .bmp path from, and nothing is
  // written then.
  if (!path) {
    platform::messageBox(kNoExtensionText, kErrorCaption);
    return;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Converting to RGB888 drops any alpha channel before the BMP is encoded.
  const QImage drawn = picture_->drawnImage().convertToFormat(QImage::Format_RGB888);
  if (drawn.isNull() || !drawn.save(&buffer, "BMP")) {
    platform::messageBox("ビットマップを作れません。", kErrorCaption);
    return;
  }
  // The bitmap goes through ReplacementFile's create, write and commit. Any step that fails stops
  // the rest, and its error is shown.
  platform::ReplacementFile file;
  if (!file.create(platform::nativePath(*path)) || !file.write(std::string_view(bytes.constData(), size_t(bytes.size()))) ||
      !file.commit()) {
    platform::messageBox(file.error(), kErrorCaption);
  }
}

void CopyWindow::toWordProcessor() {
  const auto& picture = picture_->picture();
  if (!picture) return;
  // The clipboard gets the page first, so it is there even when no word processor is found, as the
  // message then says.
  copy();
  const auto program = findWordProcessor ? findWordProcessor() : std::nullopt;
  if (!program) {
    platform::messageBox(kNoWordProcessorText, kWordCaption);
    return;
  }
  // The page as the viewer draws it, at a resolution fit for printing.
  const double scale = kDocumentDpi / (1440.0 / tpp_.x);
  QImage image = naturalImage(*picture, tpp_.x, tpp_.y, scale);
  // If the enlarged image cannot be made, the screen-resolution image is tried instead.
  if (image.isNull()) image = naturalImage(*picture, tpp_.x, tpp_.y);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    platform::messageBox("ページを画像にできません。", kWordCaption);
    return;
  }
  // The picture's own size, in whole twips (a twip a pixel).
  const QSize twips = picture->naturalSize(1, 1);
  const SizeD mm{twips.width() * 25.4 / 1440, twips.height() * 25.4 / 1440};
  const std::string doc = writerDocument(std::string_view(png.constData(), size_t(png.size())),
                                         pictureSizeInDocument(mm));
  // The word processor reads the file when it starts and keeps its own
  // copy; the file is left for the system's temporary-folder cleaning.
  QTemporaryFile file(documentFolder() + "/kumi-page-XXXXXX.fodt");
  file.setAutoRemove(false);
  // A short write counts as a failure just as an open or flush error does.
  if (!file.open() || file.write(doc.data(), qint64(doc.size())) != qint64(doc.size()) ||
      !file.flush()) {
    platform::messageBox(file.errorString().toStdString(), kWordCaption);
    return;
  }
  file.close();
  std::string error;
  // The word processor starts with ProgramDir as its working folder.
  if (!launcher_.start(wordProcessorCommand(*program, file.fileName().toStdString(), state_.programDir),
                       error)) {
    platform::messageBox(error, kWordCaption);
  }
}

void CopyWindow::showImage() {
  status_->clear();
  // The percentage goes as typed; the image window interprets it.
  image_->showPicture(picture_->picture(), percent_->text().toStdString());
}

}  // namespace kumi::viewer
