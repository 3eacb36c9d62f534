#pragma once
// The workbench's own help: one window, made when first asked for and
// brought to the front after that, opened at a topic.
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include "workbench/logic/function_list.h"

// Registers the window library's resources (the help page, the logo).
void initWorkbenchResources();

namespace kumi::workbench {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  void showTopic(HelpTopic topic);
  QTextBrowser* browser() const { return browser_; }
  HelpTopic topic() const { return topic_; }

 private:
  QTextBrowser* browser_;
  HelpTopic topic_ = HelpTopic::Guide;
};

// Shows help for F1 in every window of the application, and on request.
// The one HelpWindow lives as long as this object unless the user closes it.
class HelpDesk : public QObject {
  Q_OBJECT
 public:
  explicit HelpDesk(QObject* parent = nullptr);
  ~HelpDesk() override;
  // The help file the windows name (a path whose base name picks the topic).
  void setHelpFile(const std::string& file) { helpFile_ = file; }
  HelpWindow* show(HelpTopic topic);
  HelpWindow* showHelpFile() { return show(helpTopicForFile(helpFile_)); }
  HelpWindow* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<HelpWindow> window_;
  std::string helpFile_{kGuideHelpFile};
};

}  // namespace kumi::workbench
