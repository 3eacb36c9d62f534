#pragma once
// Form1: the workbench's main window. The function list with its
// description, the purpose panel, the button grid (and the fifth column just
// beyond the right edge), the status bar's help picture. Every button's work
// lives in WorkbenchCommands or in the window it opens; this window only
// routes the press, shows the hourglass and follows up a failure.
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>

#include "workbench/logic/printer_profile.h"
#include "workbench/logic/workbench_commands.h"
#include "workbench/ui/help_window.h"

namespace kumi::workbench {

// How the buttons open the workbench's other windows, so that the editors
// plug in here and tests put in their own.
struct WindowOpeners {
  // A modeless window, made once: a second press while it is open brings
  // the same window to the front. nullptr with `error` set when it cannot
  // open. The window is made without a parent and deletes itself on close.
  using Modeless = std::function<QWidget*(std::string& error)>;
  // A modal window, run to its end.
  using Modal = std::function<Status(QWidget* parent)>;

  Modeless fontForm;        // FontForm
  Modeless pageDeleteForm;  // PageDeleteForm
  Modal ruleWidthForm;      // RuleWidthForm
  Modal colorForm;          // ColorForm
  Modal environmentForm;    // EnvironmentForm
  std::function<std::optional<PrinterChoice>(QWidget* parent)> printSetup;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(WorkbenchSettings& settings, ConfigPaths& paths, ProgramStarter& starter, WindowOpeners openers,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // The window's load: centred on the screen, the program paths and the
  // settings' paths read, the help file registered, the list filled with
  // entry 0 selected, the purpose panel filled. A step that fails is
  // reported ("エラー") and the others still run.
  void load();

  QListWidget* functionList() const { return list_; }
  QLabel* description() const { return description_; }
  QPushButton* button(std::string_view name) const;
  HelpDesk& help() { return help_; }
  QWidget* helpPicture() const { return helpPicture_; }
  // The modeless windows open now (for the single-instance rule).
  QWidget* fontForm() const { return fontForm_; }
  QWidget* pageDeleteForm() const { return pageDeleteForm_; }

  // The client area's width in twips and where the fifth column starts.
  static constexpr int kClientWidthTwips = 9750;
  static constexpr int kFifthColumnTwips = 10020;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void press(std::string_view name);
  void openModeless(QPointer<QWidget>& slot, const WindowOpeners::Modeless& open);
  void runModal(const WindowOpeners::Modal& run, std::string_view failureCaption);
  void printSetup();
  void quitAll();
  void closeAfterError();
  int px(int twips) const;

  WorkbenchSettings& settings_;
  ConfigPaths& paths_;
  WorkbenchCommands commands_;
  WindowOpeners openers_;
  HelpDesk help_;
  QListWidget* list_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* purpose_ = nullptr;
  QLabel* helpPicture_ = nullptr;
  QPointer<QWidget> fontForm_;
  QPointer<QWidget> pageDeleteForm_;
  double twipsPerPixel_ = 15.0;
};

}  // namespace kumi::workbench
