/*
 * Finds, through fontconfig, the file and face index that really hold a family, and lists the
 * installed family names. Both functions start from loadConfig, which gives either a reference to
 * the process's configuration or a private one built from a single file, released when the call
 * returns. findFontFile lists every file and index fontconfig gives the family, sorts them, and
 * returns the first whose own names, read back by fileIsFamily, include the family.
 * installedFamilies takes each listed font's first family name, then sorts them and removes
 * repeats.
 */
#include "platform/player/font_files.h"

#include <fontconfig/fontconfig.h>
// fontconfig.h first: the freetype header builds on it.
#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kumi::platform::player {
namespace {

// These deleters let unique_ptr release each fontconfig object with its matching destroy call, so
// every early return frees what was made.
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};

// Whether one of the names the file itself gives its face is `family`.
bool fileIsFamily(const char* path, unsigned index, const FcChar8* family) {
  int count = 0;
  // The file itself is opened and read here, not the cache, so a stale cache entry cannot pass.
  std::unique_ptr<FcPattern, PatternDeleter> own(
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path), index, nullptr, &count));
  if (!own) return false;
  FcChar8* name = nullptr;
  // Steps through every family name the file gives, ignoring case, until the index runs out.
  for (int n = 0; FcPatternGetString(own.get(), FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (FcStrCmpIgnoreCase(name, family) == 0) return true;
  }
  return false;
}

// The process's configuration (kept while it is used) or `configFile` alone;
// null when it cannot be loaded.
std::unique_ptr<FcConfig, ConfigDeleter> loadConfig(const std::string& configFile) {
  if (configFile.empty()) {
    if (FcInit() == FcFalse) return nullptr;
    // The reference taken here is what the deleter's FcConfigDestroy drops, so the shared
    // configuration outlives this call.
    return std::unique_ptr<FcConfig, ConfigDeleter>(FcConfigReference(nullptr));
  }
  std::unique_ptr<FcConfig, ConfigDeleter> own(FcConfigCreate());
  // With complain set, a missing or unparsable file fails the load. Fonts must be built before
  // FcFontList can list any.
  if (!own ||
      FcConfigParseAndLoad(own.get(), reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) == FcFalse ||
      FcConfigBuildFonts(own.get()) == FcFalse) {
    return nullptr;
  }
  return own;
}

}  // namespace

std::optional<FontFile> findFontFile(std::string_view familyView, const std::string& configFile) {
  const std::string family(familyView);
  if (family.empty()) return std::nullopt;
  const std::unique_ptr<FcConfig, ConfigDeleter> own = loadConfig(configFile);
  if (!own) return std::nullopt;
  FcConfig* config = own.get();
  const auto* fam = reinterpret_cast<const FcChar8*>(family.c_str());
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  // A pattern with the family alone: FcFontList returns only fonts that have it, never a nearest
  // substitute.
  FcPatternAddString(pattern.get(), FC_FAMILY, fam);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(config, pattern.get(), objects.get()));
  if (!set) return std::nullopt;
  std::vector<FontFile> listed;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    // A missing index leaves 0, and a negative one is clamped to 0 before it becomes unsigned.
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    listed.push_back({reinterpret_cast<const char*>(file), static_cast<unsigned>(std::max(index, 0))});
  }
  // The same answer on every run, whatever order the cache keeps.
  std::sort(listed.begin(), listed.end(),
            [](const FontFile& a, const FontFile& b) { return a.path < b.path || (a.path == b.path && a.index < b.index); });
  // The first entry in path-then-index order that names itself the family wins; a stale entry just
  // fails and the next is tried.
  for (const FontFile& f : listed) {
    if (fileIsFamily(f.path.c_str(), f.index, fam)) return f;
  }
  return std::nullopt;
}

std::vector<std::string> installedFamilies(const std::string& configFile) {
  const std::unique_ptr<FcConfig, ConfigDeleter> config = loadConfig(configFile);
  if (!config) return {};
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(config.get(), pattern.get(), objects.get()));
  if (!set) return {};
  std::vector<std::string> families;
  for (int i = 0; i < set->nfont; ++i) {
    // A font's first family name: the one its own naming puts first.
    FcChar8* name = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch && name[0] != 0) {
      families.emplace_back(reinterpret_cast<const char*>(name));
    }
  }
  // A family listed by several fonts, such as a regular and a bold file, appears once after
  // sorting.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace kumi::platform::player
