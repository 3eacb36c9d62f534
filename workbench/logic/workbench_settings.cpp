/*
 * Reads and writes the workbench's settings files in the current directory. Each file is a list of
 * lines of quoted items. readRecords splits at most a given number of lines into items, and item
 * picks one value while treating missing lines and items as empty. Every load reads into a local
 * array first, so a failed read leaves the settings untouched. Saves format the whole file and
 * replace it; a value the format cannot hold is refused before anything is written.
 * ResolveConfigPaths must run before the path-based loads and saves, since they take their file
 * names from ConfigPaths.
 */
#include "workbench/logic/workbench_settings.h"

#include <fstream>
#include <vector>

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/paths.h"
#include "renderer/settings/settings_lines.h"
#include "renderer/settings/settings_names.h"

namespace kumi::workbench {
namespace {

// The user-facing texts for a file that cannot be opened or read; the path is added to them.
constexpr std::string_view kCannotOpen = "ファイルが見つかりません。";
constexpr std::string_view kCannotRead = "ファイルを読み込めません。";

// The lines of a file, each split into its items; at most `count` lines.
// Fails when the file cannot be opened or a read fails midway.
Status readRecords(const std::string& path, size_t count, std::vector<std::vector<std::string>>& out) {
  // Fails the same way whether the file is missing or not a regular file.
  std::ifstream in;
  if (!platform::openRegularFile(in, path)) {
    return Status::failure(platform::fileMessageText(kCannotOpen, path));
  }
  settings::LineReader lines(in);
  std::string line;
  // Cleared first, so a caller's old records never mix with the new ones.
  out.clear();
  while (out.size() < count && lines.next(line)) out.push_back(settings::splitItems(line));
  // bad() reports only a read error; reaching the end of the file is not a failure.
  if (in.bad()) return Status::failure(platform::fileMessageText(kCannotRead, path));
  return {};
}

// Item `index` of record `line`, empty where the file is shorter.
std::string item(const std::vector<std::vector<std::string>>& records, size_t line, size_t index) {
  // Covers both a file with fewer lines and a line with fewer items.
  if (line >= records.size() || index >= records[line].size()) return {};
  return records[line][index];
}

template <size_t N>
Status loadStrings(const std::string& path, size_t itemIndex, std::array<std::string, N>& out) {
  std::vector<std::vector<std::string>> records;
  // The out parameter is only written once the read has succeeded.
  if (Status s = readRecords(path, N, records); !s) return s;
  // Exactly N values always come out, with empty strings for lines past the file's end.
  for (size_t i = 0; i < N; ++i) out[i] = item(records, i, itemIndex);
  return {};
}

Status fromWrite(const settings::WriteResult& result) {
  return result.ok ? Status{} : Status::failure(result.error);
}

Status replaceWith(const std::string& path, const std::optional<std::string>& text) {
  // The format function returns no text when a value has a quote or a line break.
  if (!text) return Status::failure("二重引用符や改行を含む値は設定ファイルに書けません。");
  return fromWrite(settings::replaceFile(path, *text));
}

}  // namespace

// Named within the current directory.
std::string programPathsFile() { return platform::fileInDirectory("", settings::kWinprm); }

Status ResolveConfigPaths(ConfigPaths& paths) {
  const std::string here = platform::currentDirectory();
  // Checked before any path is set, so a failure leaves `paths` as it was.
  if (!platform::directoryExists(here)) {
    return Status::failure(platform::fileMessageText(platform::kPathNotFound, here));
  }
  // Resolved in this order, as the files are listed for the user.
  paths.winprm = platform::fileInNativeDirectory(here, settings::kWinprm);
  paths.winfont = platform::fileInNativeDirectory(here, settings::kWinfont);
  paths.winkei = platform::fileInNativeDirectory(here, settings::kWinkei);
  paths.winctl = platform::fileInNativeDirectory(here, settings::kWinctl);
  paths.wincolor = platform::fileInNativeDirectory(here, settings::kWincolor);
  return {};
}

Status LoadProgramPaths(WorkbenchSettings& settings) {
  std::vector<std::vector<std::string>> records;
  // Reading stops at 8 lines; anything after them is ignored.
  if (Status s = readRecords(programPathsFile(), 8, records); !s) return s;
  // By position, whatever the keys say: the workbench always writes them in
  // the order 3, 4, 5, 1, 2, 7, 6, 8.
  settings::ProgramPaths& p = settings.programs;
  std::string* fields[] = {&p.dataDir,    &p.clientProgram,   &p.imageTool,  &p.viewerProgram,
                           &p.programDir, &p.pageEditProgram, &p.devProgram, &p.spreadsheetProgram};
  // Item 1 is the value after the key; for example the fifth line, keyed 2, fills programDir.
  for (size_t i = 0; i < 8; ++i) *fields[i] = item(records, i, 1);
  return {};
}

Status loadDirectPrint(const ConfigPaths& paths, WorkbenchSettings& settings) {
  std::array<std::string, 1> value;
  if (Status s = loadStrings(paths.winctl, 0, value); !s) return s;
  // The renderer reads an empty file as "0"; the store keeps what it means.
  settings.directPrint = value[0].empty() ? "0" : value[0];
  return {};
}

Status loadRuleWidths(const ConfigPaths& paths, WorkbenchSettings& settings) {
  std::array<std::string, 9> widths;
  if (Status s = loadStrings(paths.winkei, 0, widths); !s) return s;
  // Assigned only after the whole read succeeded.
  settings.ruleWidths = widths;
  return {};
}

Status loadFontFaces(const ConfigPaths& paths, WorkbenchSettings& settings) {
  // Two items a line, the key and the face; the line's position is its number.
  std::array<std::string, 9> faces;
  // Item 1 is the face that follows each key.
  if (Status s = loadStrings(paths.winfont, 1, faces); !s) return s;
  settings.fontFaces = faces;
  return {};
}

Status loadUserColors(const ConfigPaths& paths, WorkbenchSettings& settings) {
  std::array<std::string, 7> colours;
  if (Status s = loadStrings(paths.wincolor, 0, colours); !s) return s;
  settings.userColors = colours;
  return {};
}

// The path is passed in because WINPRM.cfg is not part of ConfigPaths.
Status saveProgramPaths(const std::string& path, const settings::ProgramPaths& programs) {
  return replaceWith(path, settings::formatWinprm(programs));
}
Status saveDirectPrint(const ConfigPaths& paths, std::string_view directPrint) {
  // Each save below rewrites its whole file from the given values.
  return replaceWith(paths.winctl, settings::formatWinctl(directPrint));
}
Status saveRuleWidths(const ConfigPaths& paths, const std::array<std::string, 9>& widths) {
  return replaceWith(paths.winkei, settings::formatWinkei(widths));
}
Status saveFontFaces(const ConfigPaths& paths, const std::array<std::string, 9>& faces) {
  return replaceWith(paths.winfont, settings::formatWinfont(faces));
}
Status saveUserColors(const ConfigPaths& paths, const std::array<std::string, 7>& colours) {
  return replaceWith(paths.wincolor, settings::formatWincolor(colours));
}

// Text that does not convert from CP932 is returned byte for byte.
std::string toUtf8(std::string_view stored) {
  auto utf8 = platform::cp932ToUtf8(stored);
  return utf8 ? *utf8 : std::string(stored);
}

// Empty when some character has no CP932 form, and callers must check for that.
std::optional<std::string> fromUtf8(std::string_view text) { return platform::utf8ToCp932(text); }

}  // namespace kumi::workbench
