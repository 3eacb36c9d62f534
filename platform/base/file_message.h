#pragma once
// Messages about a file that is missing or cannot be read.
//
// The system's short text alone ("パスが見つかりません。" under a caption such
// as "WINPRM.CFG") does not say where the program looked, and the programs
// look in different folders (their current folder, their own folder,
// DataDir, ProgramDir). Every such message therefore carries, on a line of
// its own below the text, the absolute path that was looked at: the file's
// name and its folder together. Captions stay what the user knows them by.
#include <string>
#include <string_view>

#include "platform/base/message_box.h"

namespace kumi::platform {

// The system's text for a file or folder that is not there.
inline constexpr std::string_view kPathNotFound = "パスが見つかりません。";

// `text`, then on the next line `path` made absolute (UTF-8, either
// separator; a relative path is taken from the current folder).
std::string fileMessageText(std::string_view text, std::string_view path);

// Shows fileMessageText(text, path) under `caption`.
MsgAnswer fileMessage(std::string_view text, std::string_view caption, std::string_view path,
                      MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

}  // namespace kumi::platform
