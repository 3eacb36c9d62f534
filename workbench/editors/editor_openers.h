#pragma once
// The workbench's editors and its page delete window as the main window
// opens them, and the seams through which tests replace the system's
// dialogs (file, folder, colour) that would otherwise wait for a person.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbench/logic/workbench_settings.h"
#include "workbench/ui/main_window.h"

class QWidget;

namespace kumi::workbench {

struct EditorDialogs {
  // The file-open dialog: the chosen file (UTF-8 path), nullopt on Cancel.
  std::function<std::optional<std::string>(QWidget* parent, const QString& filter)> openFile;
  // The folder chooser (FolderForm): its text on "ＯＫ", nullopt on "終了".
  std::function<std::optional<std::string>(QWidget* parent)> chooseFolder;
  // The colour dialog, starting at `initial`: nullopt on Cancel.
  std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> chooseColour;
  // The faces to offer: the installed families.
  std::function<std::vector<std::string>()> faces;
};

// The system's own: QFileDialog, FolderForm, QColorDialog, fontconfig.
EditorDialogs systemDialogs();

// Fills the five editors' openers of the main window.
void installEditorOpeners(WindowOpeners& openers, WorkbenchSettings& settings, ConfigPaths& paths,
                          EditorDialogs dialogs = systemDialogs());

}  // namespace kumi::workbench
