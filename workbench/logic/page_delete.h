#pragma once
// Page delete (PageDeleteForm) without a window: the page metafiles of
// DataDir, their list, and deleting all of them or a range of page numbers.
//
// Only page metafiles are ever deleted: a file directly in DataDir whose
// name is four digits and ".emf" (the extension in any case). Nothing
// outside DataDir, no folder, no other file, whatever the boxes hold. A
// file that exists but cannot be deleted is reported by name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

// ReplaceText: replaces up to `limit` occurrences of `search` in `text`
// (a limit below 1 means 999), left to right, exactly (case-sensitive); the
// next search starts after the inserted replacement. Returns how many were
// replaced; an empty `search` replaces nothing.
int ReplaceText(std::string& text, std::string_view search, std::string_view replacement, int limit);

// Whether a file name is a page metafile's: four digits, ".emf" in any case.
bool isPageMetafileName(std::string_view name);

// The page file name of page n (0-9999): "0005.emf".
std::string pageFileName(int page);

// The messages and titles of the window.
inline constexpr std::string_view kConfirmAllText = "すべてのページを削除します。よろしいですか?";
inline constexpr std::string_view kConfirmCaption = "確認メッセージ";
inline constexpr std::string_view kBadInputText = "入力値が不正です。";
inline constexpr std::string_view kMissingInputCaption = "未入力エラー";
inline constexpr std::string_view kOrderCaption = "順位エラー";
inline constexpr std::string_view kRangeCaption = "範囲エラー";
inline constexpr std::string_view kDoneText = "削除終了";
inline constexpr std::string_view kUndeletableText = "次のファイルは削除できませんでした。";
inline constexpr std::string_view kPageDeleteCaption = "ページ削除";

// What a range start came to.
struct RangeCheck {
  enum class Kind {
    Ok,
    Missing,   // a box is empty: "未入力エラー", both boxes emptied
    Order,     // first > last as texts: "順位エラー", the boxes keep their texts
    NoNumber,  // a box has no page number at its start, or a negative one: "範囲エラー"
  };
  Kind kind = Kind::Ok;
  int first = 0;        // the pages to delete, first to last
  int last = -1;        // below first when only `first` goes
  std::string firstText;  // the first four characters, blank-padded
  std::string lastText;
};
// Checks the two boxes' texts and works out the pages: the first page,
// then each following page while it is not beyond the last box's number.
// "10" to "9" passes (as texts "10" < "9") and gives page 10 alone.
RangeCheck checkRange(std::string_view firstBox, std::string_view lastBox);

struct DeleteReport {
  int deleted = 0;
  std::vector<std::string> undeletable;  // names (UTF-8) that stayed
};

class PageDeleter {
 public:
  // Deletes one file (a path of this system); false when it stays. The
  // system's own by default; tests put in one that refuses.
  using Remover = std::function<bool(const std::string& path)>;
  explicit PageDeleter(const WorkbenchSettings& settings, Remover remover = {})
      : settings_(settings), remover_(std::move(remover)) {}

  // Whether DataDir is a folder that can be listed; the message otherwise.
  Status check() const;
  // The list's entries: every page metafile, ".emf" (lower case only)
  // replaced by four blanks, sorted by name.
  std::vector<std::string> entries() const;
  // "すべて": every page metafile of DataDir.
  DeleteReport deleteAll() const;
  // A range from checkRange: pages first, then first+1 ... up to last.
  // A page whose file is missing is skipped.
  DeleteReport deleteRange(const RangeCheck& range) const;

 private:
  std::string folder() const;  // DataDir as this system opens it, with its separator
  void deleteOne(const std::string& name, DeleteReport& report) const;

  const WorkbenchSettings& settings_;
  Remover remover_;
};

// The message for files that stayed; empty when none.
std::string undeletableMessage(const DeleteReport& report);

}  // namespace kumi::workbench
