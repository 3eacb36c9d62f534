#pragma once
// The verbs an embedded picture offers beyond showing itself: printing it
// through sheetpress and converting it into a PNG image through pageexport.
//
// Both programs take page metafiles from files, so the picture is first
// written into embedhost's work folder, DataDir + "embedhost/": as the next
// free page NNNN.emf for printing (with a WINPRM.cfg there naming the folder
// as DataDir, so that sheetpress, started in it, prints that page and, on
// the PDF printer, writes NNNN-NNNN.pdf beside it), and under the picture's
// own name for converting (the PNG lands beside it). Nothing is waited for.
#include <optional>
#include <string>

#include "embedhost/logic/picture_set.h"
#include "workbench/logic/program_starter.h"

namespace kumi::embedhost {

struct HostSettings {
  std::string programDir;  // UTF-8, stored shape, ending with its separator
  std::string dataDir;
  std::string workFolder() const { return dataDir + "embedhost/"; }
};

// DataDir and ProgramDir from WINPRM.cfg in the current folder, else in
// embedhost's own folder. nullopt with a reason when neither has one.
std::optional<HostSettings> readHostSettings(std::string* error = nullptr);

// Writes the picture into the work folder and gives the command that prints
// or converts it; nullopt with a reason when it cannot be written.
std::optional<workbench::Command> preparePrint(const HostSettings& settings, const EmbeddedPicture& picture,
                                               std::string* error = nullptr);
std::optional<workbench::Command> prepareConvert(const HostSettings& settings, const EmbeddedPicture& picture,
                                                 std::string* error = nullptr);

// The picture's name as a file name: its last component, without an
// extension, with anything a file name cannot hold replaced; "picture" when
// nothing is left.
std::string pictureFileStem(const std::string& name);

}  // namespace kumi::embedhost
