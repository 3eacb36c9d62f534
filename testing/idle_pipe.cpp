#include "testing/idle_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kumi::testing {

IdlePipe::IdlePipe(std::filesystem::path path) : path_(std::move(path)) {
  made_ = ::mkfifo(path_.c_str(), 0600) == 0;
  EXPECT_TRUE(made_) << path_;
  if (made_) {
    writer_ = std::thread([p = path_] {
      const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);  // returns once a reader comes
      if (fd >= 0) ::close(fd);
    });
  }
}

IdlePipe::~IdlePipe() {
  if (!made_) return;
  // Be the reader the writer waits for, if nobody else was.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer_.join();
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace kumi::testing
