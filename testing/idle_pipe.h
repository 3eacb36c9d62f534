#pragma once
// A named pipe that nothing is ever written into.
#include <filesystem>
#include <thread>

namespace kumi::testing {

// Opening the pipe at `path` for reading waits for a writer; this object
// stands ready as one that writes nothing, so that code which opens it
// anyway reads an empty file and a test sees a wrong result instead of
// hanging.
class IdlePipe {
 public:
  explicit IdlePipe(std::filesystem::path path);
  ~IdlePipe();
  IdlePipe(const IdlePipe&) = delete;
  IdlePipe& operator=(const IdlePipe&) = delete;

 private:
  std::filesystem::path path_;
  bool made_ = false;
  std::thread writer_;
};

}  // namespace kumi::testing
