#pragma once
// The texts of the main window: the twelve functions with their
// descriptions, the buttons and the purpose statement, in the order and
// with the spacing the user sees them (ideographic and ASCII spaces alike).
#include <array>
#include <string>
#include <string_view>

namespace kumi::workbench {

struct FunctionEntry {
  std::string_view listEntry;  // the list's text: the button caption without inner spaces
  std::string_view heading;
  std::string_view line1;
  std::string_view line2;  // empty: the entry has one line
};

inline constexpr size_t kFunctionCount = 12;
const std::array<FunctionEntry, kFunctionCount>& functionEntries();

// The description panel's text for entry `index`: heading, CR, CR, line 1,
// and CR and line 2 where there is one. The separator is a lone CR.
// Empty for an index outside the list.
std::string descriptionText(size_t index);

// The purpose panel: three lines joined by CR LF, each opening with four
// ideographic spaces.
std::string purposeText();

// The main window's fixed captions.
inline constexpr std::string_view kMainCaption = "kumidesk  組版編";
inline constexpr std::string_view kSystemTitle = "日本語組版システム  kumi";
inline constexpr std::string_view kListLabel = "機能一覧";
inline constexpr std::string_view kGridLabel = "機能選択";
inline constexpr std::string_view kPurposeLabel = "目　的";
inline constexpr std::string_view kDescriptionLabel = "機能説明";

// One button of the grid: its object name, caption and place. Columns 0 to 3
// are the grid; column 4 lies beyond the window's right edge.
struct ButtonPlace {
  std::string_view name;     // "Command4"
  std::string_view caption;  // "組　　版"
  int row;
  int column;
};
inline constexpr std::array<ButtonPlace, 16> kButtons{{
    {"Command4", "組　　版", 0, 0},    {"Command11", "出力変換", 0, 1},
    {"Command2", "印　　刷", 0, 2},    {"Command13", "ＯＬＥ", 0, 3},
    {"Command1", "ページ削除", 1, 0},  {"Command8", "ページ編集", 1, 1},
    {"Command5", "フォント設定", 1, 2}, {"Command16", "罫線設定", 1, 3},
    {"Command12", "カラー設定", 2, 0}, {"Command9", "プリンタ設定", 2, 1},
    {"Command6", "環境設定", 2, 2},    {"Command3", "終　　了", 2, 3},
    {"Command10", "ＤＴＰ", 0, 4},     {"Command7", "イメージ", 1, 4},
    {"Command14", "エクスプローラ", 2, 4}, {"Command15", "ワードパッド", 3, 4},
}};

}  // namespace kumi::workbench

namespace kumi::workbench {

// The help the workbench shows is its own; the help files the windows name
// map to its topics.
enum class HelpTopic { Guide, Workbench };
// "kumiguide.hlp" (F1 in any window) is the guide to the system, "kumidesk"
// (the status bar's help picture) the workbench's own page; any other name
// opens the guide.
HelpTopic helpTopicForFile(std::string_view helpFile);
inline constexpr std::string_view kGuideHelpFile = "kumiguide.hlp";
inline constexpr std::string_view kWorkbenchHelpFile = "kumidesk";

}  // namespace kumi::workbench
