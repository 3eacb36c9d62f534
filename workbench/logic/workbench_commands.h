#pragma once
// What the main window's buttons do that starts another program.
//
// Every start goes through a ProgramStarter and returns at once; the
// workbench never waits for what it started. A failed start is reported in a
// message box with the system's description, under the caption the command
// calls for (the command line, the program's path or "エラー"), and changes
// no setting and no file. The windows only choose the command and follow up
// (the hourglass, closing the main window where a command asks for it).
#include <string>

#include "workbench/logic/program_starter.h"
#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

// The programs of the system without an outside equivalent are started
// from ProgramDir by these names and the argument "G".
inline constexpr std::string_view kRendererName = "platemaker";
inline constexpr std::string_view kViewerName = "leafview";
inline constexpr std::string_view kContainerName = "embedhost";
inline constexpr std::string_view kRunArgument = "G";

// The names the user knows the desktop's file manager and text editor by;
// they caption a failed start.
inline constexpr std::string_view kExplorerName = "\\WINDOWS\\EXPLORER.EXE";
inline constexpr std::string_view kWordpadName = "\\Program Files\\Accessories\\WORDPAD.EXE";
// The text file the text editor opens in DataDir, made empty when missing:
// the desktop's editor is reached through the file it opens.
inline constexpr std::string_view kNoteFileName = "メモ.txt";

enum class AfterCommand { Stay, CloseMainWindow };

class WorkbenchCommands {
 public:
  WorkbenchCommands(WorkbenchSettings& settings, ConfigPaths& paths, ProgramStarter& starter)
      : settings_(settings), paths_(paths), starter_(starter) {}

  // "組　　版": restores the client's snapshot, starts the client program
  // as stored, writes the snapshot again. Each step runs whatever became of
  // the one before; their failures are not reported (the restore's own
  // message for a client without a name aside).
  void typeset();
  // "出力変換", "印　　刷", "ＯＬＥ": ProgramDir + name + " G".
  void outputConversion();
  void print();
  void ole();
  // "ページ編集", "イメージ": the stored program; caption: its path.
  void pageEdit();
  void imageTool();
  // "ＤＴＰ": the development program; a failure is captioned "エラー" and
  // closes the main window.
  AfterCommand dtp();
  // "エクスプローラ": the desktop's file manager on DataDir.
  void explorer();
  // "ワードパッド": the desktop's text editor on DataDir + kNoteFileName.
  void wordpad();

  // The command lines the buttons start (UTF-8).
  Command systemProgram(std::string_view name) const;
  Command storedProgram(const std::string& stored) const;

 private:
  // Starts `command`; on failure shows the description under `caption`.
  bool startOrReport(const Command& command, std::string_view caption);
  std::string programFolder() const;

  WorkbenchSettings& settings_;
  ConfigPaths& paths_;
  ProgramStarter& starter_;
};

}  // namespace kumi::workbench
