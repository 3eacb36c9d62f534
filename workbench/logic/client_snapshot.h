#pragma once
// The client snapshot: a copy of every setting kept per client program, so
// that each client runs with its own fonts, rule widths, colours, paths and
// printing mode.
//
// The snapshot of client "DIR\name.exe" is the file "DIR\name.ctl": 34 CP932
// lines with CR LF ends, items written as in the settings files.
//   1-8    the eight WINPRM.cfg lines, keys in the order 3, 4, 5, 1, 2, 7, 6, 8
//   9      DirectPrint, quoted
//   10-18  the nine WINKEI.cfg values, quoted
//   19-27  "F1" ... "F9", a comma and that number's face
//   28-34  the seven user colours, quoted
// It is written beside the client program but read back by its bare name
// ("name.ctl") from the current directory, which is where the workbench and
// the programs it starts keep their settings.
#include <optional>
#include <string>
#include <string_view>

#include "workbench/logic/workbench_settings.h"

namespace kumi::workbench {

inline constexpr size_t kClientSnapshotLines = 34;

// The message of a restore for a client program without a name.
inline constexpr std::string_view kNoClientProgram =
    "開発実行用プログラム名が不明です。\r\n環境設定で登録して下さい。";

// The file's text; nullopt when a value holds a double quote or a line break.
std::optional<std::string> formatClientSnapshot(const WorkbenchSettings& settings);
// The settings a snapshot's text holds; nullopt when it has fewer than 34
// lines or a line that lacks its items. Lines past the 34th are ignored.
std::optional<WorkbenchSettings> parseClientSnapshot(std::string_view text);

// Where the snapshot of `clientProgram` (a stored path) is written: its
// directory, base name and ".ctl", stored shape; empty when it has no base
// name.
std::string snapshotPathForWriting(std::string_view clientProgram);
// Where it is read: the base name and ".ctl", relative to the current
// directory, stored shape; empty when it has no base name.
std::string snapshotNameForReading(std::string_view clientProgram);

// Reloads every setting from the working files (WINPRM.cfg by its bare name,
// the rest through `paths`) into `settings`, then writes the snapshot of the
// ClientProgram just read, replacing the old one whole. A client program
// without a base name writes nothing and is no failure. A file that cannot
// be read fails before anything is written.
Status SaveClientSnapshot(WorkbenchSettings& settings, const ConfigPaths& paths);

// Reads the snapshot of settings.programs.clientProgram from the current
// directory into `settings` and rewrites the five working files from it:
// WINPRM.cfg by its bare name, then WINCTL, WINKEI, WINFONT and WINCOLOR
// through `paths`. A client program without a base name shows
// kNoClientProgram (title "エラー") and changes nothing. A snapshot that is
// missing, short or malformed changes nothing; a write that fails stops the
// restore there, the files written before it staying written.
Status RestoreClientSnapshot(WorkbenchSettings& settings, const ConfigPaths& paths);

}  // namespace kumi::workbench
