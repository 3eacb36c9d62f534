/*
 * Puts the looked-at path, made absolute, on its own line below the message text, and shows the
 * result in a message box.
 */
#include "platform/base/file_message.h"

#include "platform/base/paths.h"

namespace kumi::platform {

std::string fileMessageText(std::string_view text, std::string_view path) {
  return std::string(text) + "\n" + fullPath(path);
}

MsgAnswer fileMessage(std::string_view text, std::string_view caption, std::string_view path,
                      MsgButtons buttons, MsgIcon icon) {
  return messageBox(fileMessageText(text, path), caption, buttons, icon);
}

}  // namespace kumi::platform
