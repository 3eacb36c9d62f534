#pragma once
// The font editor (FontForm) without a window: the nine faces of
// WINFONT.cfg, F1 to F9, and the list of faces to pick them from.
#include <array>
#include <string>
#include <vector>

#include "workbench/logic/editor_values.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

inline constexpr size_t kFontBoxes = 9;

// "Ｆ１ ：" ... "Ｆ９ ：": the row labels.
std::string fontRowLabel(size_t number);

class FontEditor {
 public:
  FontEditor(WorkbenchSettings& settings, ConfigPaths& paths) : settings_(settings), paths_(paths) {}

  // Reads WINFONT.cfg through the settings' paths into the store and the
  // boxes, face n into box n whatever the line's key.
  Status open();

  // Box n (1-9), UTF-8.
  const std::string& face(size_t number) const { return boxes_.at(number - 1); }
  void setFace(size_t number, std::string face) { boxes_.at(number - 1) = std::move(face); }

  // A box takes the input focus: its text becomes the list's selection
  // (nothing selected: empty).
  void focusBox(size_t number, const std::string& listSelection) { setFace(number, listSelection); }

  // "登録": the nine boxes into WINFONT.cfg (keys "F1" ... "F9", an empty
  // box an empty face), then the client snapshot. A box the file cannot
  // hold refuses the save and nothing is written.
  SaveOutcome save();

 private:
  WorkbenchSettings& settings_;
  ConfigPaths& paths_;
  std::array<std::string, kFontBoxes> boxes_;
  std::array<std::string, kFontBoxes> loaded_;
};

}  // namespace kumi::workbench
