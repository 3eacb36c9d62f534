/*
 * Reads and edits the ini profile. parse folds section and key names to ASCII lower case into a
 * map of maps, and value and hasSection fold their arguments the same way to look them up.
 * withProfileValues works on the raw text instead. It keeps every line with its own ending, finds
 * the section and its entries with headerOf and keyOf, which follow parse's rules, and rewrites or
 * inserts only the lines of the given keys.
 */
#include "platform/base/profile_ini.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kumi::platform {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A trailing '\r' goes too, so CRLF lines parse like LF ones.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  std::string section;
  bool inSection = false;
  // Editors on the home platform start a UTF-8 file with a byte-order mark;
  // left in place it would hide the first section header.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    std::string_view line = trim(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    // Comments count only at the start of a line; a ';' after a value stays in the value.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A '[' without ']' is skipped, and the previous section stays in force for the lines after
      // it.
      if (close == std::string_view::npos) continue;
      section = lower(trim(line.substr(1, close - 1)));
      inSection = true;
      // Registering the section here lets hasSection see it even with no keys; a repeated header
      // merges into the same map.
      ini.sections_[section];
      continue;
    }
    const size_t eq = line.find('=');
    if (!inSection || eq == std::string_view::npos) continue;
    auto& keys = ini.sections_[section];
    // emplace leaves an existing key alone, which makes the first occurrence win, even across
    // repeated headers.
    keys.emplace(lower(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1))));
  }
  return ini;
}

IniFile IniFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return IniFile();
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(lower(section));
  if (s == sections_.end()) return std::nullopt;
  const auto k = s->second.find(lower(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

std::string IniFile::valueOr(std::string_view section, std::string_view key,
                             std::string_view fallback) const {
  // A key present with an empty value returns empty; only a missing one takes the fallback.
  return value(section, key).value_or(std::string(fallback));
}

bool IniFile::hasSection(std::string_view section) const {
  return sections_.count(lower(section)) != 0;
}

namespace {

bool breaksLine(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The section a header line opens ("[Windows]" gives "windows"), or nullopt.
std::optional<std::string> headerOf(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return lower(trim(line.substr(1, close - 1)));
}

// The key of an entry line, lower case, or nullopt for anything else.
std::optional<std::string> keyOf(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return std::nullopt;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return lower(trim(line.substr(0, eq)));
}

}  // namespace

std::optional<std::string> withProfileValues(
    std::string_view text, std::string_view section,
    const std::vector<std::pair<std::string, std::string>>& values) {
  // Names that parse would read back differently are refused before any work is done.
  if (breaksLine(section) || section.find(']') != std::string_view::npos) return std::nullopt;
  for (const auto& [key, value] : values) {
    if (key.empty() || breaksLine(key) || key.find('=') != std::string::npos || breaksLine(value)) {
      return std::nullopt;
    }
  }
  // The first CRLF, if any, sets the ending of every new line, so a CRLF file stays CRLF.
  const std::string eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  // The lines with their own ends, so untouched lines come back byte for byte.
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t nl = text.find('\n', start);
    const size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  // A last line without an ending gets one, so appended lines start on their own line.
  if (!lines.empty() && lines.back().back() != '\n') lines.back() += eol;
  const std::string wanted = lower(trim(section));
  size_t begin = 0;  // the first line after the section's first header
  bool found = false;
  // The search stops at the first matching header, so only the first copy of a repeated section is
  // edited.
  for (size_t i = 0; i < lines.size() && !found; ++i) {
    found = headerOf(lines[i]) == wanted;
    begin = i + 1;
  }
  if (!found) {
    // A blank line parts the new section from the text before it; empty text gets just the header.
    if (!lines.empty()) lines.push_back(eol);
    lines.push_back("[" + std::string(section) + "]" + eol);
    begin = lines.size();
  }
  size_t end = begin;
  size_t afterLastEntry = begin;
  // afterLastEntry skips trailing comments and blank lines: with entries in the first two lines
  // after the header and a blank third, new keys go before the blank line.
  while (end < lines.size() && !headerOf(lines[end])) {
    if (keyOf(lines[end])) afterLastEntry = end + 1;
    ++end;
  }
  std::vector<std::string> added;
  for (const auto& [key, value] : values) {
    const std::string line = key + "=" + value + eol;
    bool replaced = false;
    for (size_t i = begin; i < end && !replaced; ++i) {
      // Only the first line of the key is rewritten, as parse reads only the first; later
      // duplicates stay.
      if (keyOf(lines[i]) == lower(key)) {
        lines[i] = line;
        replaced = true;
      }
    }
    if (!replaced) added.push_back(line);
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(afterLastEntry), added.begin(), added.end());
  std::string out;
  for (const std::string& l : lines) out += l;
  return out;
}

std::string profilePath() {
  // An empty variable counts as unset, so the next choice is tried.
  if (const char* p = std::getenv("KUMI_PROFILE"); p != nullptr && *p != '\0') return p;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x != '\0') {
    return std::string(x) + "/kumi/profile.ini";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/kumi/profile.ini";
}

IniFile loadProfile() { return IniFile::load(profilePath()); }

}  // namespace kumi::platform
