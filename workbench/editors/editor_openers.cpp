/*
 * Builds the dialogs the editors call and installs the five openers the main window uses.
 * systemDialogs fills EditorDialogs with a file dialog, a FolderForm, a toolkit colour dialog with
 * re-captioned buttons, and the installed font families. installEditorOpeners captures the
 * settings and paths by reference, so both must outlive the openers. The font and page delete
 * openers create windows on the heap and hand them back, deleting them and filling the error text
 * when load fails. The other three run modal dialogs on the stack and return a Status.
 */
#include "workbench/editors/editor_openers.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>

#include "platform/base/message_box.h"
#include "platform/player/font_files.h"
#include "platform/qt/qt_message_box.h"
#include "workbench/editors/color_form.h"
#include "workbench/editors/environment_form.h"
#include "workbench/editors/folder_form.h"
#include "workbench/editors/font_form.h"
#include "workbench/editors/page_delete_form.h"
#include "workbench/editors/rule_width_form.h"

namespace kumi::workbench {

EditorDialogs systemDialogs() {
  EditorDialogs d;
  d.openFile = [](QWidget* parent, const QString& filter) -> std::optional<std::string> {
    const QString file = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    // QFileDialog gives an empty name on Cancel, so an empty name maps to nullopt.
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  };
  d.chooseFolder = [](QWidget* parent) {
    FolderForm form(parent);
    form.exec();
    // chosen() is set only by "ＯＫ", so "終了" or closing the window gives nullopt.
    return form.chosen();
  };
  d.chooseColour = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
    QColorDialog dialog(initial, parent);
    // The toolkit's own dialog, so its buttons can say what the system's do.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // If no button box is found among the dialog's children, the captions stay as the toolkit sets
    // them.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(platform::kOkCaption);
      if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) cancel->setText(platform::kCancelCaption);
    }
    // An accepted dialog whose colour is invalid is treated like Cancel.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
    return dialog.selectedColor();
  };
  d.faces = [] { return platform::player::installedFamilies(); };
  return d;
}

void installEditorOpeners(WindowOpeners& openers, WorkbenchSettings& settings, ConfigPaths& paths,
                          EditorDialogs dialogs) {
  // dialogs is copied into the lambda; with no faces function the list starts empty.
  openers.fontForm = [&settings, &paths, dialogs](std::string& error) -> QWidget* {
    auto* form = new FontForm(settings, paths, dialogs.faces ? dialogs.faces() : std::vector<std::string>{});
    if (Status s = form->load(); !s) {
      error = s.error;
      // The opener deletes the unreturned window itself, so a failed opening leaves no window
      // behind.
      delete form;
      return nullptr;
    }
    return form;
  };
  openers.pageDeleteForm = [&settings](std::string& error) -> QWidget* {
    auto* form = new PageDeleteForm(settings);
    if (Status s = form->load(); !s) {
      error = s.error;
      delete form;
      return nullptr;
    }
    return form;
  };
  // A failed opening goes back to the main window, which reports it.
  openers.ruleWidthForm = [&settings, &paths](QWidget* parent) -> Status {
    RuleWidthForm form(settings, paths, parent);
    if (Status s = form.load(); !s) return s;
    form.exec();
    return {};
  };
  // The colour editor reports its own failed opening under "エラー".
  openers.colorForm = [&settings, &paths, dialogs](QWidget* parent) -> Status {
    ColorForm form(settings, paths, dialogs, parent);
    // After showing its own message the opener still returns success, so the main window reports
    // nothing more.
    if (Status s = form.load(); !s) {
      platform::messageBox(s.error, "エラー", platform::MsgButtons::Ok, platform::MsgIcon::Error);
      return {};
    }
    form.exec();
    return {};
  };
  openers.environmentForm = [&settings, &paths, dialogs](QWidget* parent) -> Status {
    EnvironmentForm form(settings, paths, dialogs, parent);
    // Any load failure is reported inside load, so the window opens regardless and the opener
    // always succeeds.
    form.load();
    form.exec();
    return {};
  };
}

}  // namespace kumi::workbench
