#pragma once
// The workbench's settings store: its one copy of every value the five
// settings files hold, where it finds those files, and their reading and
// writing item by item.
//
// Contract for every window of the workbench (the main window, the editors,
// the page delete window):
// - One WorkbenchSettings and one ConfigPaths live in the program's main()
//   and are borrowed by the windows; everything runs on the UI thread.
// - Values are kept as the files store them: CP932 bytes, directories
//   ending with their separator. A window shows a value through toUtf8() and
//   stores what the user typed through fromUtf8().
// - WINPRM.cfg is always opened by its bare name, in the current directory;
//   the other four through ConfigPaths, fixed by ResolveConfigPaths.
// - Every file is written to a new file beside it and renamed into place
//   (settings_writer.h): a crash leaves the old file or the new, never half.
// - A file that cannot be read or written gives a Status with a description
//   the user can read; nothing in the store changes on a failed read.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "renderer/settings/settings_writer.h"

namespace kumi::workbench {

struct WorkbenchSettings {
  // WINPRM.cfg, by position: DataDir, ClientProgram, ImageTool,
  // ViewerProgram, ProgramDir, PageEditProgram, DevProgram,
  // SpreadsheetProgram (keys 3, 4, 5, 1, 2, 7, 6, 8).
  settings::ProgramPaths programs;
  std::string directPrint;                // WINCTL.cfg: "1" on, "0" off
  std::array<std::string, 9> ruleWidths;  // WINKEI.cfg: kinds 1-8, then twips per pixel
  std::array<std::string, 9> fontFaces;   // WINFONT.cfg: faces of F1-F9 (keys not kept)
  std::array<std::string, 7> userColors;  // WINCOLOR.cfg: BBGGRR hexadecimal texts
};

// The absolute paths of the four files opened through the store (and of
// WINPRM.cfg, which the environment editor saves by this path), as paths of
// this system (UTF-8). A path is kept whole whatever its length: cutting it
// to a fixed field would open another file than the user's.
struct ConfigPaths {
  std::string winprm;
  std::string winfont;
  std::string wincolor;
  std::string winkei;
  std::string winctl;
};

// Success, or why not: `error` is a description for a message box.
struct Status {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static Status failure(std::string why) { return {false, std::move(why)}; }
};

// Fills `paths` with the five files in the current directory, made absolute.
// An existing file is found without regard to case ("winprm.cfg" for
// "WINPRM.cfg"); a file not there yet gets the canonical spelling.
Status ResolveConfigPaths(ConfigPaths& paths);

// Reads the eight WINPRM.cfg lines of the current directory by position,
// ignoring their keys. A missing line leaves its path empty; lines past the
// eighth are ignored. Fails only when the file cannot be read.
Status LoadProgramPaths(WorkbenchSettings& settings);

// The other four files, each read whole from its ConfigPaths path. As for
// WINPRM.cfg a missing line gives an empty value and a longer file's extra
// lines are ignored; an empty WINCTL.cfg counts as "0", as the renderer
// reads it.
Status loadDirectPrint(const ConfigPaths& paths, WorkbenchSettings& settings);
Status loadRuleWidths(const ConfigPaths& paths, WorkbenchSettings& settings);
Status loadFontFaces(const ConfigPaths& paths, WorkbenchSettings& settings);
Status loadUserColors(const ConfigPaths& paths, WorkbenchSettings& settings);

// Writers, each replacing its file whole. A value holding a double quote or
// a line break is refused (the files have no escape), and nothing is written.
Status saveProgramPaths(const std::string& path, const settings::ProgramPaths& programs);
Status saveDirectPrint(const ConfigPaths& paths, std::string_view directPrint);
Status saveRuleWidths(const ConfigPaths& paths, const std::array<std::string, 9>& widths);
Status saveFontFaces(const ConfigPaths& paths, const std::array<std::string, 9>& faces);
Status saveUserColors(const ConfigPaths& paths, const std::array<std::string, 7>& colours);

// WINPRM.cfg by its bare name in the current directory, as an openable path.
std::string programPathsFile();

// A stored value for the screen and back. A value that is not CP932 is shown
// byte for byte; fromUtf8 gives nullopt for text CP932 cannot hold.
std::string toUtf8(std::string_view stored);
std::optional<std::string> fromUtf8(std::string_view text);

}  // namespace kumi::workbench
