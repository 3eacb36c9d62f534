/*
 * Implements the main window's program-starting commands on top of the shared settings, config
 * paths and ProgramStarter that the constructor receives by reference. Stored paths are in CP932
 * and are converted to UTF-8 for every command line. Each command builds a Command and hands it to
 * startOrReport, which shows the starter's error under the caption the command chooses. typeset
 * instead brackets its start with the client snapshot's restore and save, and ignores all their
 * results.
 */
#include "workbench/logic/workbench_commands.h"

#include <fstream>

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "workbench/logic/client_snapshot.h"

namespace kumi::workbench {

// Falls back to the raw bytes when the stored text is not CP932.
std::string WorkbenchCommands::programFolder() const { return toUtf8(settings_.programs.programDir); }

Command WorkbenchCommands::systemProgram(std::string_view name) const {
  // ProgramDir ends with its separator: the name is appended directly.
  return Command{programFolder() + std::string(name), {std::string(kRunArgument)}, programFolder(), false};
}

// No arguments; an empty stored path gives an empty program, and the starter is left to refuse it.
Command WorkbenchCommands::storedProgram(const std::string& stored) const {
  return Command{toUtf8(stored), {}, programFolder(), false};
}

// True when the program started; a failure shows a modal error box and changes nothing else.
bool WorkbenchCommands::startOrReport(const Command& command, std::string_view caption) {
  std::string error;
  if (starter_.start(command, error)) return true;
  platform::messageBox(error, caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
  return false;
}

void WorkbenchCommands::typeset() {
  (void)RestoreClientSnapshot(settings_, paths_);
  // The start's error text is dropped because typeset reports no failure of its own.
  std::string ignored;
  (void)starter_.start(storedProgram(settings_.programs.clientProgram), ignored);
  // Written right after the start: the client may be reading the same files.
  (void)SaveClientSnapshot(settings_, paths_);
}

void WorkbenchCommands::outputConversion() {
  const Command c = systemProgram(kRendererName);
  // Captioned with the whole command line.
  startOrReport(c, c.text());
}

void WorkbenchCommands::print() {
  const Command c = systemProgram(kViewerName);
  startOrReport(c, c.text());
}

void WorkbenchCommands::ole() {
  const Command c = systemProgram(kContainerName);
  startOrReport(c, c.text());
}

void WorkbenchCommands::pageEdit() {
  const Command c = storedProgram(settings_.programs.pageEditProgram);
  // Captioned with the program's path alone.
  startOrReport(c, c.program);
}

void WorkbenchCommands::imageTool() {
  const Command c = storedProgram(settings_.programs.imageTool);
  startOrReport(c, c.program);
}

AfterCommand WorkbenchCommands::dtp() {
  const Command c = storedProgram(settings_.programs.devProgram);
  // The caption is fixed, and a failure tells the caller to close the main window.
  return startOrReport(c, "エラー") ? AfterCommand::Stay : AfterCommand::CloseMainWindow;
}

void WorkbenchCommands::explorer() {
  // desktopOpen is set, so DataDir is handed to the desktop's opener; the program name only
  // captions a failure.
  const Command c{std::string(kExplorerName), {toUtf8(settings_.programs.dataDir)}, programFolder(), true};
  startOrReport(c, c.program);
}

void WorkbenchCommands::wordpad() {
  const std::string caption(kWordpadName);
  // DataDir is expected to end with its separator, as the note's name is appended directly.
  const std::string note = toUtf8(settings_.programs.dataDir) + std::string(kNoteFileName);
  // The native form is only for the file system checks; the editor receives the UTF-8 path.
  const std::string file = platform::nativePath(note);
  if (!platform::fileExists(file)) {
    // Made empty, never truncated: a note the user kept there stays.
    std::ofstream made(file, std::ios::binary | std::ios::app);
    // For example when DataDir does not exist, the error is shown and nothing is started.
    if (!made) {
      platform::fileMessage(platform::kPathNotFound, caption, file, platform::MsgButtons::Ok,
                            platform::MsgIcon::Error);
      return;
    }
  }
  // Opened through the desktop, so the note chooses the editor.
  startOrReport(Command{caption, {note}, programFolder(), true}, caption);
}

}  // namespace kumi::workbench
