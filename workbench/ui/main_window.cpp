#include "workbench/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QPainter>

#include "platform/base/message_box.h"
#include "workbench/logic/function_list.h"

namespace kumi::workbench {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The window's pointer is the hourglass while a command runs, and back to
// the default after it, whatever became of the command.
class Hourglass {
 public:
  explicit Hourglass(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
  ~Hourglass() {
    if (w_) w_->unsetCursor();
  }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  QPointer<QWidget> w_;
};

// Lets the window repaint before a program starts, as the commands that
// start the larger programs do.
void processPendingMessages() { QCoreApplication::processEvents(); }

// The status bar's help picture: a question mark in a blue disc, drawn here
// so that it looks the same under every desktop theme.
QPixmap drawHelpPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x5f, 0xb0));
  p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(size * 3 / 4);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, "?");
  return picture;
}

constexpr std::string_view kNotBuilt = "この設定画面は、このバージョンではまだ使えません。";

}  // namespace

MainWindow::MainWindow(WorkbenchSettings& settings, ConfigPaths& paths, ProgramStarter& starter,
                       WindowOpeners openers, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      paths_(paths),
      commands_(settings, paths, starter),
      openers_(std::move(openers)),
      help_(this) {
  setObjectName("Form1");
  setWindowTitle(qs(kMainCaption));
  if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->logicalDotsPerInchY() > 0) {
    twipsPerPixel_ = 1440.0 / screen->logicalDotsPerInchY();
  }
  buildLayout();
}

MainWindow::~MainWindow() {
  // The modeless windows have no parent (each keeps the workbench running
  // while it is open); those still open go with the main window.
  delete fontForm_.data();
  delete pageDeleteForm_.data();
}

int MainWindow::px(int twips) const { return static_cast<int>(twips / twipsPerPixel_ + 0.5); }

void MainWindow::buildLayout() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  auto place = [this](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
  };

  auto* title = new QLabel(qs(kSystemTitle), client);
  title->setObjectName("Label1");
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 5);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  title->setFrameShape(QFrame::Panel);
  title->setFrameShadow(QFrame::Sunken);
  place(title, 120, 90, 9510, 450);

  auto heading = [&](std::string_view text, const char* name, int left, int top, int width) {
    auto* l = new QLabel(qs(text), client);
    l->setObjectName(name);
    place(l, left, top, width, 300);
  };
  heading(kListLabel, "Label2", 120, 660, 2400);
  list_ = new QListWidget(client);
  list_->setObjectName("List1");
  place(list_, 120, 960, 2400, 3390);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    const std::string text = row < 0 ? std::string() : descriptionText(static_cast<size_t>(row));
    // The panel's text keeps its lone CRs; the label shows each as a line break.
    description_->setProperty("panelText", qs(text));
    description_->setText(qs(text).replace('\r', '\n'));
  });

  heading(kGridLabel, "Label3", 2700, 660, 6900);
  constexpr int kLeft = 2700, kTop = 960, kWidth = 1650, kHeight = 600, kGap = 90;
  for (const ButtonPlace& b : kButtons) {
    auto* button = new QPushButton(qs(b.caption), client);
    button->setObjectName(qs(b.name));
    button->setFocusPolicy(Qt::StrongFocus);
    const int left = b.column < 4 ? kLeft + b.column * (kWidth + kGap) : kFifthColumnTwips;
    place(button, left, kTop + b.row * (kHeight + kGap), kWidth, kHeight);
    const std::string name(b.name);
    connect(button, &QPushButton::clicked, this, [this, name] { press(name); });
  }

  heading(kPurposeLabel, "Label4", 2700, 3090, 6900);
  purpose_ = new QLabel(client);
  purpose_->setObjectName("Label5");
  purpose_->setFrameShape(QFrame::Panel);
  purpose_->setFrameShadow(QFrame::Sunken);
  purpose_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  purpose_->setWordWrap(true);
  place(purpose_, 2700, 3390, 6870, 960);

  heading(kDescriptionLabel, "Label6", 120, 4500, 9510);
  description_ = new QLabel(client);
  description_->setObjectName("Label7");
  description_->setFrameShape(QFrame::Panel);
  description_->setFrameShadow(QFrame::Sunken);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description_->setMargin(px(60));
  place(description_, 120, 4800, 9510, 1170);

  auto* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(false);
  setStatusBar(bar);
  helpPicture_ = new QLabel(bar);
  helpPicture_->setObjectName("Panel1");
  helpPicture_->setPixmap(drawHelpPicture(px(240)));
  helpPicture_->setToolTip("ヘルプ");
  helpPicture_->setCursor(Qt::PointingHandCursor);
  helpPicture_->installEventFilter(this);
  bar->addWidget(helpPicture_);
  auto* hint = new QLabel("F1 キーでヘルプを表示します。", bar);
  bar->addWidget(hint, 1);

  const int clientHeight = px(6090);
  const int barHeight = bar->sizeHint().height();
  resize(px(kClientWidthTwips), clientHeight + barHeight);
  // The window may be widened far enough to show the fifth column.
  setMinimumSize(px(kClientWidthTwips), clientHeight + barHeight);
  setMaximumSize(px(kFifthColumnTwips + kWidth + 240), clientHeight + barHeight);
}

void MainWindow::load() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  // Each step is tried, so a missing WINPRM.cfg still leaves a working window
  // from which the user can set up the environment.
  if (Status s = LoadProgramPaths(settings_); !s) platform::messageBox(s.error, "エラー");
  help_.setHelpFile(settings_.programs.programDir + std::string(kGuideHelpFile));
  if (Status s = ResolveConfigPaths(paths_); !s) platform::messageBox(s.error, "エラー");
  list_->clear();
  for (const FunctionEntry& e : functionEntries()) list_->addItem(qs(e.listEntry));
  list_->setCurrentRow(0);
  purpose_->setText(qs(purposeText()).remove('\r'));
}

QPushButton* MainWindow::button(std::string_view name) const { return findChild<QPushButton*>(qs(name)); }

void MainWindow::press(std::string_view name) {
  if (name == "Command3") return quitAll();
  if (name == "Command16") return runModal(openers_.ruleWidthForm, "");
  if (name == "Command12") return runModal(openers_.colorForm, "");
  if (name == "Command10") {
    processPendingMessages();
    if (commands_.dtp() == AfterCommand::CloseMainWindow) closeAfterError();
    return;
  }
  Hourglass wait(this);
  if (name == "Command4") {
    commands_.typeset();
  } else if (name == "Command11") {
    processPendingMessages();
    commands_.outputConversion();
  } else if (name == "Command2") {
    commands_.print();
  } else if (name == "Command13") {
    commands_.ole();
  } else if (name == "Command1") {
    openModeless(pageDeleteForm_, openers_.pageDeleteForm);
  } else if (name == "Command8") {
    commands_.pageEdit();
  } else if (name == "Command5") {
    openModeless(fontForm_, openers_.fontForm);
  } else if (name == "Command9") {
    printSetup();
  } else if (name == "Command6") {
    runModal(openers_.environmentForm, "エラー");
  } else if (name == "Command7") {
    processPendingMessages();
    commands_.imageTool();
  } else if (name == "Command14") {
    commands_.explorer();
  } else if (name == "Command15") {
    commands_.wordpad();
  }
}

void MainWindow::openModeless(QPointer<QWidget>& slot, const WindowOpeners::Modeless& open) {
  if (!slot) {
    if (!open) {
      platform::messageBox(kNotBuilt, "kumidesk");
      return;
    }
    std::string error;
    QWidget* window = open(error);
    if (window == nullptr) {
      platform::messageBox(error, "エラー", platform::MsgButtons::Ok, platform::MsgIcon::Error);
      closeAfterError();
      return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot = window;
  }
  slot->show();
  slot->raise();
  slot->activateWindow();
}

void MainWindow::runModal(const WindowOpeners::Modal& run, std::string_view failureCaption) {
  if (!run) {
    platform::messageBox(kNotBuilt, "kumidesk");
    return;
  }
  if (Status s = run(this); !s) {
    platform::messageBox(s.error, failureCaption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
  }
}

void MainWindow::printSetup() {
  if (!openers_.printSetup) return;
  const std::optional<PrinterChoice> choice = openers_.printSetup(this);
  if (!choice) return;
  // A choice that cannot be kept is said so: every program would otherwise
  // go on printing on the printer the user just turned away from.
  if (Status s = saveDefaultPrinter(*choice); !s) {
    platform::messageBox(s.error, "エラー", platform::MsgButtons::Ok, platform::MsgIcon::Error);
  }
}

void MainWindow::quitAll() {
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void MainWindow::closeAfterError() {
  // The workbench ends once no other window of it is open: the modeless
  // windows and the help have no parent and keep it running until closed.
  close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == helpPicture_ && event->type() == QEvent::MouseButtonPress) {
    help_.show(helpTopicForFile(settings_.programs.programDir + std::string(kWorkbenchHelpFile)));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kumi::workbench
