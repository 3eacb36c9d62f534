#include "workbench/logic/path_helpers.h"

#include <cstdint>

#include "platform/base/cp932.h"

namespace kumi::workbench {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Where the last separator stands, or kNone.
size_t lastSeparator(std::string_view path) {
  size_t last = kNone;
  for (size_t i = 0; i < path.size(); ++i) {
    if (platform::isCp932LeadByte(static_cast<uint8_t>(path[i]))) {
      ++i;  // the trail byte belongs to the character, whatever its value
      continue;
    }
    if (isSeparator(path[i])) last = i;
  }
  return last;
}

}  // namespace

std::string FileNameOf(std::string_view path) {
  const size_t cut = lastSeparator(path);
  if (cut == kNone || cut + 1 == path.size()) return std::string(path);
  return std::string(path.substr(cut + 1));
}

std::string DirectoryOf(std::string_view path) {
  const size_t cut = lastSeparator(path);
  return cut == kNone ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string BaseNameOf(std::string_view path) {
  const size_t cut = lastSeparator(path);
  if (cut != kNone && cut + 1 == path.size()) return {};
  const std::string name = FileNameOf(path);
  // A dot is ASCII and no CP932 trail byte is 0x2E, so a byte scan is exact.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace kumi::workbench
