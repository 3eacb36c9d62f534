/*
 * Keeps message boxes out of the screen and in a file for as long as the object lives. The
 * constructor points KUMI_MSGBOX_LOG (and KUMI_MSGBOX_ANSWER, when an answer is given) at a fresh
 * path, and the destructor unsets them. `text` and `lines` read back whatever has been appended so
 * far.
 */
#include "testing/message_log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/scratch_dir.h"

namespace kumi::testing {
namespace {

// The counter goes up on every call, so two logs alive in one process get different files.
std::string freshLogPath() {
  // Per process, and per log within it: a fixture may hold one while a test
  // makes another.
  static std::atomic<int> count{0};
  return ::testing::TempDir() + "kumi_msgbox_" + std::to_string(::getpid()) + "_" +
         std::to_string(count++) + ".log";
}

}  // namespace

MessageLog::MessageLog(const char* answer) : path_(freshLogPath()), answered_(answer != nullptr) {
  // A file left by an earlier process with the same id would otherwise show up in `text`.
  std::remove(path_.c_str());
  ::setenv("KUMI_MSGBOX_LOG", path_.c_str(), 1);
  if (answered_) ::setenv("KUMI_MSGBOX_ANSWER", answer, 1);
}

MessageLog::~MessageLog() {
  ::unsetenv("KUMI_MSGBOX_LOG");
  if (answered_) ::unsetenv("KUMI_MSGBOX_ANSWER");
  std::remove(path_.c_str());
}

// When nothing has been logged, the file does not exist, and this is the empty string.
std::string MessageLog::text() const { return readFile(path_); }

std::vector<std::string> MessageLog::lines() const {
  std::istringstream in(text());
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace kumi::testing
