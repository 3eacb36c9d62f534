/*
 * Loads the nine faces of WINFONT.cfg into UTF-8 boxes, keeping the stored bytes in loaded_. On
 * save, every box is checked before the file, the store and the client snapshot are written, in
 * that order.
 */
#include "workbench/logic/font_editor.h"

#include "workbench/logic/client_snapshot.h"

namespace kumi::workbench {

std::string fontRowLabel(size_t number) {
  static constexpr const char* kDigits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // The modulo keeps any number inside the table; for example, 10 gives "Ｆ１ ：".
  return std::string("Ｆ") + kDigits[(number - 1) % 9] + " ：";
}

Status FontEditor::open() {
  if (Status s = loadFontFaces(paths_, settings_); !s) return s;
  loaded_ = settings_.fontFaces;
  for (size_t i = 0; i < kFontBoxes; ++i) boxes_[i] = toUtf8(loaded_[i]);
  return {};
}

SaveOutcome FontEditor::save() {
  std::array<std::string, kFontBoxes> faces;
  for (size_t i = 0; i < kFontBoxes; ++i) {
    // The label names the box in a refusal, and passing loaded_ lets an untouched box keep its
    // exact bytes.
    const StorableValue v = storableValue(boxes_[i], fontRowLabel(i + 1), loaded_[i]);
    if (!v.stored) return SaveOutcome::refused(v.refusal, std::string(kInputErrorCaption));
    faces[i] = *v.stored;
  }
  if (Status s = saveFontFaces(paths_, faces); !s) return SaveOutcome::failed(s.error);
  settings_.fontFaces = faces;
  // Updating loaded_ makes a later save compare against what the file now holds.
  loaded_ = faces;
  if (Status s = SaveClientSnapshot(settings_, paths_); !s) return SaveOutcome::failed(s.error);
  return {};
}

}  // namespace kumi::workbench
