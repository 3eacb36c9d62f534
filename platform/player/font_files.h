#pragma once
// The file that holds a font family, asked of fontconfig.
//
// fontconfig answers from its cache, and a cache can be stale: Debian points
// /usr/share/fonts/truetype/fonts-japanese-mincho.ttf at whichever Japanese
// font was installed last, while the cache may still list that path under
// the family it held before. So every file fontconfig lists for a family is
// opened and its own names read; only a file that really is the family
// counts. Nothing nearest is ever taken: a family without such a file has
// no file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kumi::platform::player {

struct FontFile {
  std::string path;
  unsigned index = 0;  // the face in a collection
  friend bool operator==(const FontFile&, const FontFile&) = default;
};

// `configFile` empty: the process's fontconfig set-up (FONTCONFIG_FILE and
// the system's); else that configuration file alone.
std::optional<FontFile> findFontFile(std::string_view family, const std::string& configFile = {});

// The families of the installed fonts, each font by its first family name,
// sorted and each once: the faces the printer offers (the font editor's
// list). `configFile` as above.
std::vector<std::string> installedFamilies(const std::string& configFile = {});

}  // namespace kumi::platform::player
