/*
 * Turns an embedded picture into a program run. It reads the settings from WINPRM.cfg, creates the
 * work folder under DataDir, writes the picture's metafile there, and returns the
 * workbench::Command for sheetpress or pageexport without starting it. Printing takes the first
 * free four-digit page number and also writes a WINPRM.cfg into the work folder that names it as
 * DataDir. Converting writes the metafile under pictureFileStem of the picture's name. Each
 * failing step sets the reason and returns nullopt before any command is built.
 */
#include "embedhost/logic/picture_verbs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/cp932.h"
#include "platform/base/paths.h"
#include "platform/base/replacement_file.h"
#include "renderer/settings/render_settings.h"
#include "renderer/settings/settings_names.h"
#include "renderer/settings/settings_writer.h"

namespace kumi::embedhost {
namespace {

// When the CP932 text does not convert, the bytes are passed on unchanged instead of being
// dropped.
std::string utf8(const std::string& cp932) {
  auto u = platform::cp932ToUtf8(cp932);
  return u ? *u : cp932;
}

// Replaces the file whole through ReplacementFile; on failure the reason is the text
// ReplacementFile reports.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  platform::ReplacementFile file;
  if (file.create(path) && file.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) &&
      file.commit()) {
    return true;
  }
  if (error != nullptr) *error = file.error();
  return false;
}

// The work folder made, as a native path ending with "/".
std::optional<std::string> workFolder(const HostSettings& settings, std::string* error) {
  const std::string folder = platform::fullPath(platform::nativePath(settings.workFolder()));
  std::error_code ec;
  // The error_code overload does not throw, and a folder that already exists is no error.
  // directoryExists is checked as well because a path through an existing plain file is no usable
  // folder, as the test with "file/" shows.
  std::filesystem::create_directories(folder, ec);
  if (ec || !platform::directoryExists(folder)) {
    if (error != nullptr) *error = "作業フォルダーを作れません: " + folder;
    return std::nullopt;
  }
  return folder;
}

}  // namespace

std::optional<HostSettings> readHostSettings(std::string* error) {
  // The empty directory stands for the current folder and is tried before the program's own
  // folder. The first WINPRM.cfg that opens wins, even if its entries are empty.
  for (const std::string& dir : {std::string(), platform::programDirectory()}) {
    std::ifstream in;
    if (!platform::openRegularFile(in, platform::fileInNativeDirectory(dir, settings::kWinprm))) continue;
    settings::RenderSettings s;
    settings::readWinprm(in, s);
    // Both directories are closed with a separator, so workFolder() can append "embedhost/"
    // directly; the test turns "/d" into "/d\".
    return HostSettings{utf8(platform::withClosingSeparator(s.programDir)),
                        utf8(platform::withClosingSeparator(s.dataDir))};
  }
  if (error != nullptr) *error = "WINPRM.cfg が見つかりません。";
  return std::nullopt;
}

std::string pictureFileStem(const std::string& name) {
  std::string stem = platform::fileNameOf(name);
  // Requiring dot > 0 keeps a leading dot, so ".hidden" stays whole while "a.b.emf" loses only
  // ".emf".
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  for (char& c : stem) {
    // Separators, colons and control characters all become '_', so the stem names a file directly
    // inside the work folder: "a\nb" gives "a_b".
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  // "x/.." arrives here as "." once its last dot is cut off, and like an empty name it becomes
  // "picture".
  if (stem.empty() || stem == "." || stem == "..") stem = "picture";
  return stem;
}

std::optional<workbench::Command> preparePrint(const HostSettings& settings, const EmbeddedPicture& picture,
                                               std::string* error) {
  const auto folder = workFolder(settings, error);
  if (!folder) return std::nullopt;
  char page[5] = {};
  // Takes the lowest free number, so a gap in the numbering is filled first; once 0001.emf exists,
  // the next call gets 0002. page holds four digits and the terminator.
  for (int n = 1; n <= 9999 && page[0] == 0; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", n);
    if (!platform::fileExists(*folder + name + ".emf")) std::snprintf(page, sizeof page, "%04d", n);
  }
  // All 9999 page names are taken.
  if (page[0] == 0) {
    if (error != nullptr) *error = "作業フォルダーのページがいっぱいです: " + *folder;
    return std::nullopt;
  }
  // sheetpress finds DataDir in the WINPRM.cfg of the folder it runs in.
  settings::ProgramPaths paths;
  // The paths go into WINPRM.cfg in CP932 when they convert, otherwise as the UTF-8 text
  // unchanged.
  auto folderCp932 = platform::utf8ToCp932(*folder);
  paths.dataDir = folderCp932 ? *folderCp932 : *folder;
  auto programCp932 = platform::utf8ToCp932(settings.programDir);
  paths.programDir = programCp932 ? *programCp932 : settings.programDir;
  // The settings file is written before the page, so a failure here leaves no new page in the
  // folder.
  const settings::WriteResult prm = settings::writeWinprm(paths.dataDir, paths);
  if (!prm.ok) {
    if (error != nullptr) *error = prm.error;
    return std::nullopt;
  }
  if (!writeFile(*folder + page + ".emf", picture.metafile, error)) return std::nullopt;
  // The page number is both the first and the last page. sheetpress runs in the work folder, so it
  // reads the WINPRM.cfg written above.
  return workbench::Command{settings.programDir + "sheetpress", {page, page, "PR"}, *folder, false};
}

std::optional<workbench::Command> prepareConvert(const HostSettings& settings, const EmbeddedPicture& picture,
                                                 std::string* error) {
  const auto folder = workFolder(settings, error);
  if (!folder) return std::nullopt;
  // A later picture with the same stem replaces the earlier file.
  const std::string file = *folder + pictureFileStem(picture.name) + ".emf";
  if (!writeFile(file, picture.metafile, error)) return std::nullopt;
  // Unlike printing, pageexport runs in the program folder; --out names the work folder, so the
  // PNG lands beside the metafile.
  return workbench::Command{settings.programDir + "pageexport", {"--out", *folder, file}, settings.programDir, false};
}

}  // namespace kumi::embedhost
