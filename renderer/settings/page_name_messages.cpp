/*
 * Builds the message for an unusable page name, writing non-printable bytes as hex and cutting
 * long names short.
 */
#include "renderer/settings/page_name_messages.h"

#include <cstdio>

namespace kumi::settings {

std::string badPageNameText(std::string_view name) {
  constexpr size_t kShownBytes = 40;
  std::string shown;
  for (size_t i = 0; i < name.size() && i < kShownBytes; ++i) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b >= 0x20 && b < 0x7F) {
      shown += static_cast<char>(b);
    } else {
      char hex[8];
      // The four characters and the terminator fit the eight-byte buffer.
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      shown += hex;
    }
  }
  if (name.size() > kShownBytes) shown += "…";
  return "ページ名が正しくありません。\n" + shown;
}

}  // namespace kumi::settings
