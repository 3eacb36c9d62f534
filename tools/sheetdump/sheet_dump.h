#pragma once
// sheetdump: one page metafile (an Enhanced Metafile, or a Windows Metafile)
// converted into the files a desktop user can pass on: a PNG image, an SVG
// drawing and a PDF, written beside it under its name, through the
// platform's player. The viewer's copy window starts it on the file it
// shows.
//
// All three are made before any is written, and each is written whole
// (replacing an older one only when complete), so a failure leaves no half
// set behind.
#include <string>
#include <vector>

namespace kumi::tools {

// The files written for a metafile: its name with ".png", ".svg", ".pdf"
// in place of its extension (a name without one gets them appended).
std::vector<std::string> dumpPathsFor(const std::string& metafile);

// The PNG's resolution.
inline constexpr double kDumpDpi = 150;

// Converts `metafile`; the paths written, or false with the reason (in
// Japanese, naming the file). Needs a QGuiApplication.
bool dumpMetafile(const std::string& metafile, std::vector<std::string>& written, std::string& error);

// What the program says when it is done: the files, one a line.
std::string dumpReport(const std::vector<std::string>& written);

extern const char* const kSheetdumpUsage;
inline constexpr const char* kSheetdumpCaption = "ﾒﾀﾌｧｲﾙ変換";

}  // namespace kumi::tools
