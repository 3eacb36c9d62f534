#pragma once
// The three path functions of the workbench, on stored path texts.
//
// A stored path is CP932 in the Windows shape of the settings files; "\" and
// "/" both separate. The texts are walked character by character, so the
// trail byte 0x5C of a name such as 表 is never taken for a separator.
#include <string>
#include <string_view>

namespace kumi::workbench {

// The part after the last separator. The whole path when it has no
// separator, or when the separator is its last character.
std::string FileNameOf(std::string_view path);

// The path up to and including its last separator; empty without one.
std::string DirectoryOf(std::string_view path);

// The file name less its last extension: "C:\DIR\my.prog.exe" gives
// "my.prog". Empty for a path ending in a separator. A name whose only dot
// is its first character ("\.profile") is returned whole, as is a name
// without a dot.
std::string BaseNameOf(std::string_view path);

}  // namespace kumi::workbench
