#include "workbench/logic/editor_values.h"

#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

StorableValue storableValue(std::string_view shownText, std::string_view label,
                            std::string_view previousStored) {
  // Unchanged text keeps the stored bytes, so opening and saving an editor
  // never rewrites a value the user did not touch.
  if (!previousStored.empty() && shownText == toUtf8(previousStored)) {
    return {std::string(previousStored), {}};
  }
  const std::string name = "「" + std::string(label) + "」";
  if (shownText.find('"') != std::string_view::npos) {
    return {std::nullopt, name + "に二重引用符（\"）は使えません。"};
  }
  if (shownText.find_first_of("\r\n") != std::string_view::npos) {
    return {std::nullopt, name + "に改行は使えません。"};
  }
  auto stored = fromUtf8(shownText);
  if (!stored) {
    return {std::nullopt, name + "にShift_JISで表せない文字があります。設定ファイルに書けません。"};
  }
  return {std::move(stored), {}};
}

SaveOutcome SaveOutcome::refused(std::string message, std::string caption) {
  return {Kind::Refused, std::move(message), std::move(caption)};
}

SaveOutcome SaveOutcome::failed(std::string message) {
  return {Kind::Failed, std::move(message), std::string(kErrorCaption)};
}

}  // namespace kumi::workbench
