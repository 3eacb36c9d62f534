#pragma once
// The environment editor (EnvironmentForm) and its folder chooser
// (FolderForm) without a window: the eight program and folder paths of
// WINPRM.cfg and the direct-printing flag of WINCTL.cfg.
//
// The editor works on a draft of its own; the shared store changes only
// when a save succeeds, so "終了" leaves every setting as it was, also after
// the folder chooser filled a box.
#include <array>
#include <string>
#include <string_view>

#include "workbench/logic/editor_values.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

// The boxes, in the order the window lists them (Text1, Text5, Text2,
// Text7, Text3, Text4, Text6, Text8).
enum class EnvironmentBox {
  DataDir,             // Text1 "画像・データファイルパス名："
  ProgramDir,          // Text5 "組版実行用プログラムパス名："
  ClientProgram,       // Text2 "開発実行用プログラムパス名："
  PageEditProgram,     // Text7 "グラフィック編集ツールパス名："
  ImageTool,           // Text3 "画像コンバートツールパス名："
  ViewerProgram,       // Text4 "ワードパッド等ビューアパス名："
  DevProgram,          // Text6 "ＭＳＤＥＶ・ＶＢ３２ＥＸＥパス名："
  SpreadsheetProgram,  // Text8 "表計算・データベース等パス名："
};
inline constexpr size_t kEnvironmentBoxes = 8;

struct EnvironmentBoxInfo {
  EnvironmentBox box;
  std::string_view control;  // the box's name
  std::string_view label;
  std::string settings::ProgramPaths::*field;
};
const std::array<EnvironmentBoxInfo, kEnvironmentBoxes>& environmentBoxes();

// The default page-edit program an empty box shows.
inline constexpr std::string_view kDefaultPageEditProgram =
    "C:\\Program Files\\Microsoft Office\\Office\\Winword.exe";
// The default client program's name, in the current directory.
inline constexpr std::string_view kDefaultClientName = "demo1.exe";
// The required-field message and its title.
inline constexpr std::string_view kRequiredMessage = "省略できません";

// FolderTarget: which setting the folder chooser fills. "1" DataDir, "2"
// ClientProgram, anything else ProgramDir.
inline constexpr std::string_view kDataDirTarget = "1";
inline constexpr std::string_view kProgramDirTarget = "3";
std::string settings::ProgramPaths::*folderTargetField(std::string_view target);

// The folder chooser's text for a folder of the tree (UTF-8): the folder
// with its closing separator.
std::string folderChoiceText(std::string_view folder);

class EnvironmentEditor {
 public:
  EnvironmentEditor(WorkbenchSettings& settings, ConfigPaths& paths) : settings_(settings), paths_(paths) {}

  // Reads WINPRM.cfg (bare name) into the store, resolves the settings'
  // paths in the current directory, fills the boxes (the defaults in the
  // empty ones) and reads the direct-printing flag. A file that is not
  // there yet is no error: a fresh folder opens with the defaults, from
  // which the user sets it up. Any other failure is returned and the boxes
  // keep what could be read.
  Status open();

  // The boxes' texts (UTF-8).
  const std::string& text(EnvironmentBox box) const { return texts_[static_cast<size_t>(box)]; }
  void setText(EnvironmentBox box, std::string text) { texts_[static_cast<size_t>(box)] = std::move(text); }
  bool directPrint() const { return directPrint_; }
  void setDirectPrint(bool on) { directPrint_ = on; }

  // The folder chooser's "ＯＫ": `text` goes into the setting `target`
  // names, in the editor's draft. Refused (nothing changes) when the files
  // cannot hold it.
  SaveOutcome chooseFolder(std::string_view target, std::string_view text);
  // What the row of `target` shows after the chooser: the draft's value.
  EnvironmentBox boxOfTarget(std::string_view target) const;

  // "登録": WINCTL.cfg first (the flag is saved even when a required box
  // is empty), then the required boxes (ProgramDir, DataDir, ClientProgram),
  // WINPRM.cfg at its resolved path, the client snapshot, and ProgramDir as
  // the current directory. A box the files cannot hold refuses the save
  // before anything is written.
  SaveOutcome save();

 private:
  WorkbenchSettings& settings_;
  ConfigPaths& paths_;
  std::array<std::string, kEnvironmentBoxes> texts_;
  settings::ProgramPaths loaded_;  // as read, so untouched values keep their bytes
  bool directPrint_ = false;
};

}  // namespace kumi::workbench
