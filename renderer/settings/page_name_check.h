#pragma once
// What may stand as a page name once the renderer has normalised it.
//
// A page name becomes a file name (DataDir + name + ".emf"), a line of
// winpage.cfg and a word of the print program's command line, so only four
// printable ASCII characters that name no folder and break no quoting pass.
// Names written by the engine are four digits. Every reader of a page name
// from outside (sk.dat, winpage.cfg, a command line, a typed range) checks
// it here before using it in a path.
#include <string_view>

namespace kumi::settings {

inline constexpr size_t kPageNameLength = 4;

// True for a character that may stand in a page name: printable ASCII other
// than a blank and the characters that name folders or end a quoted word.
bool isPageNameChar(char c);

// Exactly four page-name characters.
bool isPageName(std::string_view name);

}  // namespace kumi::settings
