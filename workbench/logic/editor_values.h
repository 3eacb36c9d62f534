#pragma once
// What the editors share: turning the texts of their boxes into values the
// settings files can hold, and the outcome of a save.
//
// A box shows a stored CP932 value as UTF-8. What comes back is stored only
// when the files can hold it: text CP932 can represent, without a double
// quote or a line break (the files have no escape for either). A box the
// user left as it was shown keeps its stored bytes exactly, even a value
// that was not CP932 to begin with.
#include <optional>
#include <string>
#include <string_view>

namespace kumi::workbench {

// The stored value for a box's text, or the message that refuses it; the
// message names the box by `label` (UTF-8, as the window labels it).
struct StorableValue {
  std::optional<std::string> stored;  // CP932
  std::string refusal;                // UTF-8, set when stored is empty
};
StorableValue storableValue(std::string_view shownText, std::string_view label,
                            std::string_view previousStored = {});

// What a save came to, for the window to follow up.
struct SaveOutcome {
  enum class Kind {
    Saved,    // written; the editor closes
    Refused,  // a value cannot be stored or is missing: nothing more written, the editor stays
    Failed,   // a file could not be written: reported, the files written before it stay
  };
  Kind kind = Kind::Saved;
  std::string message;  // UTF-8 message box text (Refused, Failed)
  std::string caption;  // its title
  bool saved() const { return kind == Kind::Saved; }
  static SaveOutcome refused(std::string message, std::string caption);
  static SaveOutcome failed(std::string message);
};

// The title every editor reports a failed write under.
inline constexpr std::string_view kErrorCaption = "エラー";
// The title of a refused value.
inline constexpr std::string_view kInputErrorCaption = "エラーメッセージ";

}  // namespace kumi::workbench
