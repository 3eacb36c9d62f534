/*
 * Builds, reads, saves and restores a client snapshot: one text of 34 lines holding the eight
 * program paths, the direct-print setting, nine rule widths, nine font faces and seven user
 * colours, in that order. formatClientSnapshot and parseSnapshot are the two directions of that
 * layout, the paths and faces using the key-and-value lines of their own settings files and the
 * rest one quoted value per line. SaveClientSnapshot reloads every settings file into the
 * settings, then replaces the snapshot beside the client program. RestoreClientSnapshot reads the
 * snapshot named after the client program from the current folder, parses all of it, and only then
 * writes each settings file back.
 */
#include "workbench/logic/client_snapshot.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/file_message.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "renderer/settings/settings_lines.h"
#include "workbench/logic/path_helpers.h"

namespace kumi::workbench {
namespace {

// Every line is ended with CR LF, as the settings files are.
constexpr std::string_view kBreak = "\r\n";

// The eight program paths in file order, with the key each line carries.
struct ProgramLine {
  // The key written with a program path, and the settings member it belongs to; the table's order,
  // not the key, decides which line is which.
  char key;
  std::string settings::ProgramPaths::*field;
};
// Entry i is line i + 1 of the snapshot; the keys run 3, 4, 5, 1, 2, 7, 6, 8, as WINPRM.cfg orders
// them.
constexpr ProgramLine kProgramLines[] = {
    {'3', &settings::ProgramPaths::dataDir},         {'4', &settings::ProgramPaths::clientProgram},
    {'5', &settings::ProgramPaths::imageTool},       {'1', &settings::ProgramPaths::viewerProgram},
    {'2', &settings::ProgramPaths::programDir},      {'7', &settings::ProgramPaths::pageEditProgram},
    {'6', &settings::ProgramPaths::devProgram},      {'8', &settings::ProgramPaths::spreadsheetProgram}};

// False when settings::quoted refuses the value, in which case nothing is appended and the caller
// drops the whole snapshot.
bool appendQuotedLine(std::string& text, std::string_view value) {
  const auto q = settings::quoted(value);
  if (!q) return false;
  text += *q;
  text += kBreak;
  return true;
}

}  // namespace

std::optional<std::string> formatClientSnapshot(const WorkbenchSettings& s) {
  // The first eight lines are WINPRM.cfg's own text.
  auto programs = settings::formatWinprm(s.programs);
  // Any value that cannot be written makes the whole result empty; a snapshot is never built with
  // a line missing.
  if (!programs) return std::nullopt;
  std::string text = *programs;
  if (!appendQuotedLine(text, s.directPrint)) return std::nullopt;
  for (const std::string& w : s.ruleWidths) {
    if (!appendQuotedLine(text, w)) return std::nullopt;
  }
  auto faces = settings::formatWinfont(s.fontFaces);
  if (!faces) return std::nullopt;
  text += *faces;
  for (const std::string& c : s.userColors) {
    if (!appendQuotedLine(text, c)) return std::nullopt;
  }
  return text;
}

namespace {

// Reads no more than the 34 lines (each at most a settings line long), so a
// hostile file of any size costs no more than a real snapshot.
std::optional<WorkbenchSettings> parseSnapshot(std::istream& in) {
  settings::LineReader lines(in);
  std::vector<std::vector<std::string>> records;
  std::string line;
  // Reading stops at kClientSnapshotLines, so lines after the 34th are ignored; fewer lines than
  // that make the snapshot invalid.
  while (records.size() < kClientSnapshotLines && lines.next(line)) {
    records.push_back(settings::splitItems(line));
  }
  if (records.size() < kClientSnapshotLines) return std::nullopt;
  // Lines 1-8 and 19-27 hold a key and a value, the others one value.
  auto pairLine = [&](size_t i) { return records[i].size() >= 2; };
  for (size_t i = 0; i < 8; ++i) {
    if (!pairLine(i)) return std::nullopt;
  }
  for (size_t i = 18; i < 27; ++i) {
    if (!pairLine(i)) return std::nullopt;
  }
  WorkbenchSettings s;
  // Keys are not checked: each value goes to its member by line position, reading item 1 of the
  // pair.
  for (size_t i = 0; i < 8; ++i) s.programs.*kProgramLines[i].field = records[i][1];
  s.directPrint = records[8][0];
  for (size_t i = 0; i < 9; ++i) s.ruleWidths[i] = records[9 + i][0];
  for (size_t i = 0; i < 9; ++i) s.fontFaces[i] = records[18 + i][1];
  for (size_t i = 0; i < 7; ++i) s.userColors[i] = records[27 + i][0];
  return s;
}

}  // namespace

std::optional<WorkbenchSettings> parseClientSnapshot(std::string_view text) {
  std::istringstream in{std::string(text)};
  return parseSnapshot(in);
}

std::string snapshotPathForWriting(std::string_view clientProgram) {
  // An empty base name means there is no snapshot to write, and the caller then skips writing.
  const std::string base = BaseNameOf(clientProgram);
  if (base.empty()) return {};
  // The snapshot is written beside the client program, the program's base name followed by ".ctl".
  return DirectoryOf(clientProgram) + base + ".ctl";
}

std::string snapshotNameForReading(std::string_view clientProgram) {
  const std::string base = BaseNameOf(clientProgram);
  // Reading uses only the name, which RestoreClientSnapshot looks up in the current folder.
  return base.empty() ? std::string() : base + ".ctl";
}

Status SaveClientSnapshot(WorkbenchSettings& settings, const ConfigPaths& paths) {
  // Each file is read whole before the next; any failure stops before the
  // snapshot is touched, so an old snapshot is never replaced by a partial one.
  if (Status s = LoadProgramPaths(settings); !s) return s;
  if (Status s = loadDirectPrint(paths, settings); !s) return s;
  if (Status s = loadRuleWidths(paths, settings); !s) return s;
  if (Status s = loadFontFaces(paths, settings); !s) return s;
  if (Status s = loadUserColors(paths, settings); !s) return s;
  const std::string stored = snapshotPathForWriting(settings.programs.clientProgram);
  // No client program means no snapshot; this counts as success, with the settings reloaded all
  // the same.
  if (stored.empty()) return {};
  const auto text = formatClientSnapshot(settings);
  // Formatting fails only when a value cannot be quoted, which is what this message reports.
  if (!text) return Status::failure("二重引用符や改行を含む値はスナップショットに書けません。");
  // replaceFile's error text becomes the failure message.
  const settings::WriteResult written = settings::replaceFile(platform::openablePath(stored), *text);
  return written.ok ? Status{} : Status::failure(written.error);
}

Status RestoreClientSnapshot(WorkbenchSettings& settings, const ConfigPaths& paths) {
  const std::string name = snapshotNameForReading(settings.programs.clientProgram);
  if (name.empty()) {
    // The message is shown here and also returned as the failure.
    platform::messageBox(kNoClientProgram, "エラー", platform::MsgButtons::Ok, platform::MsgIcon::Question);
    return Status::failure(std::string(kNoClientProgram));
  }
  const std::string path = platform::fileInNativeDirectory("", platform::openablePath(name));
  std::ifstream in;
  if (!platform::openRegularFile(in, path)) {
    return Status::failure(platform::fileMessageText("ファイルが見つかりません。", path));
  }
  // A snapshot is checked whole before any working file is replaced.
  auto restored = parseSnapshot(in);
  // A stream failure is reported before a format error, so a read error is not taken for a
  // malformed snapshot.
  if (in.bad()) return Status::failure(platform::fileMessageText("ファイルを読み込めません。", path));
  if (!restored) {
    return Status::failure(platform::fileMessageText("スナップショットの形式が正しくありません。", path));
  }
  // The settings take the snapshot's values before any file is written; the files are then written
  // in order and the first failure stops the rest.
  settings = *restored;
  if (Status s = saveProgramPaths(programPathsFile(), settings.programs); !s) return s;
  if (Status s = saveDirectPrint(paths, settings.directPrint); !s) return s;
  if (Status s = saveRuleWidths(paths, settings.ruleWidths); !s) return s;
  if (Status s = saveFontFaces(paths, settings.fontFaces); !s) return s;
  return saveUserColors(paths, settings.userColors);
}

}  // namespace kumi::workbench
