/*
 * Shows embedded pictures in host windows. Each inserted page metafile becomes a PictureView
 * inside a QMdiSubWindow of area_, and that sub-window's geometry is the picture's place. Pictures
 * come in through insertMetafile (read from disk, unplaced) or openSet (decoded, placed), and both
 * go through addPicture, which refuses bytes the player cannot size. currentSet reads the places
 * back from the sub-windows for saveSet. The verbs work on the picture's bytes: showPicture copies
 * the picture into a separate scrolled window, and printPicture and convertPicture go through
 * preparePrint or prepareConvert and then the ProgramStarter, reporting each failure in a message
 * box.
 */
#include "embedhost/ui/host_window.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>

#include "platform/base/message_box.h"
#include "platform/player/player.h"

namespace kumi::embedhost {
namespace {

constexpr const char* kSetFilter = "図のセット (*.kumiset)";
constexpr const char* kMetafileFilter = "ページメタファイル (*.emf)";

// Every failure is shown as an error box with only an OK button; the caption names what failed, a
// file path or "embedhost".
void report(const std::string& text, const QString& caption) {
  platform::messageBox(text, caption.toStdString(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

// Whether the bytes are a page metafile the player draws; its size if so.
std::optional<QSizeF> metafileSize(const std::vector<uint8_t>& bytes, std::string* error) {
  // On failure the player's reason is left in error, and addPicture shows it to the user.
  return platform::player::emfSizeMm(bytes, error);
}

}  // namespace

PictureView::PictureView(EmbeddedPicture picture, QSizeF sizeMm, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), sizeMm_(sizeMm) {
  setObjectName("Picture");
  setMinimumSize(40, 40);
}

// Converts millimetres to pixels at the screen's logical DPI, or 96 when that reports none,
// rounding to the nearest pixel: an A6 page of 105 × 148 mm at 96 DPI is 397 × 559.
QSize PictureView::naturalSize() const {
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  return QSize(static_cast<int>(sizeMm_.width() / 25.4 * dpi + 0.5),
               static_cast<int>(sizeMm_.height() / 25.4 * dpi + 0.5));
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // Without a size there is nothing to scale, so only the background is painted.
  if (sizeMm_.isEmpty()) return;
  // The page keeps its shape inside the window, on white paper.
  QSizeF page = sizeMm_;
  // Keeps 4 pixels clear on each side. For a 200 × 300 window and an A6 page the room is 192 ×
  // 292; the width binds, so the page is 192 × 270.6, placed at x 4, y 14.7.
  page.scale(QSizeF(width() - 8, height() - 8), Qt::KeepAspectRatio);
  const QRectF target((width() - page.width()) / 2, (height() - page.height()) / 2, page.width(), page.height());
  // Drawn once per size into an image of its own: the page is played at the
  // image's origin, whatever the window's place in the host, and a repaint
  // does not play the metafile again.
  const QSize pixels = target.size().toSize();
  // Only a change in pixel size replays the metafile. page_ starts as a null 0 × 0 image, so the
  // first paint of any visible size draws it.
  if (page_.size() != pixels) {
    page_ = QImage(pixels, QImage::Format_RGB32);
    page_.fill(Qt::white);
    QPainter onPage(&page_);
    platform::player::paintMetafile(onPage, picture_.metafile, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  p.drawImage(target.topLeft(), page_);
  p.setPen(Qt::gray);
  // The frame sits half a pixel outside the image, so the gray line does not cover the page's edge
  // pixels.
  p.drawRect(QRectF(target.topLeft(), QSizeF(pixels)).adjusted(-0.5, -0.5, 0.5, 0.5));
}

HostWindow::HostWindow(workbench::ProgramStarter& starter, std::optional<HostSettings> settings, QWidget* parent)
    : QMainWindow(parent), starter_(starter), settings_(std::move(settings)), area_(new QMdiArea(this)) {
  setObjectName("embedhost");
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(area_);
  buildMenus();
  statusBar()->showMessage("「ファイル」の「図の挿入」でページメタファイルを貼り付けます。");
  resize(900, 650);
  updateCaption();
}

void HostWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu("ファイル(&F)");
  file->addAction("図の挿入(&I)...", this, [this] {
    const QString path = QFileDialog::getOpenFileName(
        this, "図の挿入", settings_ ? QString::fromStdString(settings_->dataDir) : QString(), kMetafileFilter);
    if (!path.isEmpty()) insertMetafile(path);
  });
  file->addAction("セットを開く(&O)...", this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, "セットを開く", QString(), kSetFilter);
    if (!path.isEmpty()) openSet(path);
  });
  file->addAction("上書き保存(&S)", this, [this] {
    // Saves straight to the last opened or saved path; only an untitled set asks for a name.
    QString path = setPath_;
    if (path.isEmpty()) path = QFileDialog::getSaveFileName(this, "名前を付けて保存", QString(), kSetFilter);
    if (!path.isEmpty()) saveSet(path);
  });
  file->addAction("名前を付けて保存(&A)...", this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, "名前を付けて保存", setPath_, kSetFilter);
    if (!path.isEmpty()) saveSet(path);
  });
  file->addSeparator();
  file->addAction("終了(&X)", this, &QWidget::close);

  QMenu* picture = menuBar()->addMenu("図(&P)");
  picture->addAction("表示(&V)", this, [this] { showPicture(activePicture()); });
  picture->addAction("印刷(&P)", this, [this] { printPicture(activePicture()); });
  picture->addAction("変換(&C)", this, [this] { convertPicture(activePicture()); });
  picture->addSeparator();
  picture->addAction("削除(&D)", this, [this] {
    // Sub-windows delete themselves on close, so the picture leaves area_ and the next currentSet
    // no longer holds it.
    if (QMdiSubWindow* w = area_->activeSubWindow()) w->close();
  });

  QMenu* windows = menuBar()->addMenu("ウィンドウ(&W)");
  windows->addAction("重ねて表示(&C)", area_, &QMdiArea::cascadeSubWindows);
  windows->addAction("並べて表示(&T)", area_, &QMdiArea::tileSubWindows);
}

void HostWindow::updateCaption() {
  setWindowTitle("embedhost - " + (setPath_.isEmpty() ? QString("無題") : QFileInfo(setPath_).fileName()));
}

PictureView* HostWindow::activePicture() const {
  QMdiSubWindow* w = area_->activeSubWindow();
  // When no sub-window is active, falls back to the last one in the default creation order; the
  // result is nullptr when the area is empty.
  if (w == nullptr && !area_->subWindowList().isEmpty()) w = area_->subWindowList().last();
  return w ? qobject_cast<PictureView*>(w->widget()) : nullptr;
}

PictureView* HostWindow::addPicture(EmbeddedPicture picture, bool placed) {
  std::string error;
  // The metafile is checked before any widget exists, so a bad picture leaves the area unchanged.
  const auto size = metafileSize(picture.metafile, &error);
  if (!size) {
    // The caption is the picture's name. Returning nullptr lets openSet go on with the rest of the
    // set.
    report(error, QString::fromStdString(picture.name));
    return nullptr;
  }
  auto* view = new PictureView(std::move(picture), *size);
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  // The context menu acts on this view and not on the active one, so right-clicking a picture in
  // the background acts on that picture.
  connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
    QMenu menu(view);
    menu.addAction("表示(&V)", this, [this, view] { showPicture(view); });
    menu.addAction("印刷(&P)", this, [this, view] { printPicture(view); });
    menu.addAction("変換(&C)", this, [this, view] { convertPicture(view); });
    menu.exec(view->mapToGlobal(at));
  });
  QMdiSubWindow* sub = area_->addSubWindow(view);
  // Closing deletes the sub-window and the view inside it.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(QFileInfo(QString::fromStdString(view->picture().name)).fileName());
  const EmbeddedPicture& p = view->picture();
  if (placed) {
    // A placed picture keeps its saved geometry exactly, so reopening a set reproduces what
    // currentSet saved.
    sub->setGeometry(p.left, p.top, p.width, p.height);
  } else {
    // A new picture at a third of its natural size, a page's thumbnail.
    QSize start = view->naturalSize() / 3;
    // Clamped between 160 × 200 and 600 × 800. An A6 page at 96 DPI gives 132 × 186 at a third,
    // which grows to 160 × 200.
    sub->resize(start.expandedTo(QSize(160, 200)).boundedTo(QSize(600, 800)));
  }
  sub->show();
  return view;
}

bool HostWindow::insertMetafile(const QString& path) {
  std::string error;
  // Capped at the size a set accepts for one metafile, so anything inserted here can be saved and
  // loaded again.
  const auto bytes = readWholeFile(path.toStdString(), kMaxMetafileBytes, &error);
  if (!bytes) {
    report(error, path);
    return false;
  }
  // The place stays zero here; currentSet replaces it with the sub-window's geometry before
  // saving.
  return addPicture({path.toStdString(), 0, 0, 0, 0, *bytes}, false) != nullptr;
}

PictureSet HostWindow::currentSet() const {
  PictureSet set;
  // Creation order keeps the saved order equal to the insertion order, and openSet adds the
  // pictures back in that order.
  for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
    auto* view = qobject_cast<PictureView*>(sub->widget());
    if (view == nullptr) continue;
    EmbeddedPicture p = view->picture();
    const QRect g = sub->geometry();
    p.left = g.x();
    p.top = g.y();
    // At least 1, because decodePictureSet refuses a width or height that is not positive.
    p.width = std::max(1, g.width());
    p.height = std::max(1, g.height());
    set.push_back(std::move(p));
  }
  return set;
}

bool HostWindow::saveSet(const QString& path) {
  std::string error;
  if (!savePictureSet(path.toStdString(), currentSet(), &error)) {
    report(error, path);
    return false;
  }
  // The path and caption change only after the file is written, so a failed save keeps the old
  // name.
  setPath_ = path;
  updateCaption();
  statusBar()->showMessage("保存しました: " + path);
  return true;
}

bool HostWindow::openSet(const QString& path) {
  std::string error;
  auto set = loadPictureSet(path.toStdString(), &error);
  if (!set) {
    report(error, path);
    return false;
  }
  // Existing pictures are closed only after the set has loaded, so a broken file leaves the area
  // as it was.
  area_->closeAllSubWindows();
  // Pictures the player refuses are reported and skipped; the rest still open, and the path is
  // still taken.
  for (EmbeddedPicture& p : *set) addPicture(std::move(p), true);
  setPath_ = path;
  updateCaption();
  return true;
}

void HostWindow::showPicture(PictureView* picture) {
  if (picture == nullptr) return;
  // The picture at its natural size, scrolled in a window of its own.
  auto* window = new QScrollArea();
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QFileInfo(QString::fromStdString(picture->picture().name)).fileName() + " - 表示");
  auto* page = new PictureView(picture->picture(), picture->sizeMm());
  // The 8 extra pixels match the 4-pixel margin that paintEvent keeps, so the page is drawn at
  // exactly its natural size.
  page->setFixedSize(page->naturalSize() + QSize(8, 8));
  window->setWidget(page);
  // At most 900 × 700 of the page shows at once, plus 24 pixels each way; the scroll area scrolls
  // to the rest.
  window->resize(page->size().boundedTo(QSize(900, 700)) + QSize(24, 24));
  // A separate top-level window that is still a child of the host, so it goes with the host;
  // WA_DeleteOnClose also deletes it when it is closed.
  window->setParent(this, Qt::Window);
  window->show();
}

void HostWindow::startVerb(const std::optional<workbench::Command>& command, const std::string& error,
                           const QString& done) {
  // error holds the reason preparePrint or prepareConvert gave.
  if (!command) {
    report(error, "embedhost");
    return;
  }
  std::string why;
  if (!starter_.start(*command, why)) {
    // The caption names the command that did not start.
    report(why, QString::fromStdString(command->text()));
    return;
  }
  // Shown only after a successful start; nothing waits for the program to finish.
  statusBar()->showMessage(done);
}

void HostWindow::printPicture(PictureView* picture) {
  if (picture == nullptr) return;
  // Without WINPRM.cfg there is no program folder or work folder, so nothing is written.
  if (!settings_) return report("WINPRM.cfg が見つからないため、印刷できません。", "embedhost");
  std::string error;
  const auto command = preparePrint(*settings_, picture->picture(), &error);
  startVerb(command, error,
            "印刷を始めました。PDF プリンターでは " + QString::fromStdString(settings_->workFolder()) +
                " に書きます。");
}

void HostWindow::convertPicture(PictureView* picture) {
  if (picture == nullptr) return;
  if (!settings_) return report("WINPRM.cfg が見つからないため、変換できません。", "embedhost");
  std::string error;
  const auto command = prepareConvert(*settings_, picture->picture(), &error);
  startVerb(command, error, "PNG 画像を " + QString::fromStdString(settings_->workFolder()) + " に書きます。");
}

}  // namespace kumi::embedhost
