#pragma once
// Captures the message boxes a test causes, through KUMI_MSGBOX_LOG.
#include <string>
#include <vector>

namespace kumi::testing {

// Logs every box for the life of the object; `answer` scripts the button a
// question box gets (KUMI_MSGBOX_ANSWER), none when null.
class MessageLog {
 public:
  explicit MessageLog(const char* answer = nullptr);
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // Everything logged so far, "caption<TAB>text" a line.
  std::string text() const;
  std::vector<std::string> lines() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool answered_;
};

}  // namespace kumi::testing
