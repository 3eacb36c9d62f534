#include "renderer/settings/page_name_check.h"

#include <algorithm>

namespace kumi::settings {

bool isPageNameChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b <= 0x20 || b >= 0x7F) return false;
  // Separators of both path shapes, the drive colon, and what a shell or a
  // quoted settings line would read as something else.
  constexpr std::string_view kForbidden = "/\\:\"*?<>|";
  return kForbidden.find(c) == std::string_view::npos;
}

bool isPageName(std::string_view name) {
  return name.size() == kPageNameLength && std::all_of(name.begin(), name.end(), isPageNameChar);
}

}  // namespace kumi::settings
