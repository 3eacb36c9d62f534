// WINPRM.cfg as the engine reads it at the open call: the data directory
// from its first line, the page file's path in that directory and the path
// the file system is asked to create.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "platform/base/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream winprm(std::string(reinterpret_cast<const char*>(data), size));
  const std::string dir = kumi::engine::dataDirFromWinprm(winprm);
  if (dir.empty()) return 0;
  const std::string stored = kumi::engine::pageFilePath(dir);
  const std::string openable = kumi::platform::openablePath(stored);
  volatile size_t sink = openable.size() + kumi::platform::nativePath(stored).size() +
                         kumi::platform::withClosingSeparator(dir).size();
  (void)sink;
  return 0;
}
