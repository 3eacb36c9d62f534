#pragma once
// cdemo's run: the members of sample.dat set as the pages of a ruled list,
// twelve a page, each with name, addresses, telephone numbers, club and
// year, through the engine's one entry point.
#include <string>

#include "samples/client/call_set.h"

namespace kumi::samples::cdemo {

inline constexpr const char* kInputFile = "sample.dat";
inline constexpr int kFirstPage = 89;
inline constexpr int kMembersPerPage = 12;
inline constexpr int kFirstRowY = 488;
inline constexpr int kRowPitch = 312;

// Runs the whole list from `path` (sample.dat in the current folder) and
// reports its end or a missing file in a message box. Returns the program's
// exit status: 0, or -1 when the file cannot be opened (no run is opened).
int runMemberList(client::CallSet& set, const std::string& path = kInputFile);

}  // namespace kumi::samples::cdemo
