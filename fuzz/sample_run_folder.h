#pragma once
// The working folder of a fuzzed sample client: made on first use, holding a
// WINPRM.cfg whose data folder is itself, made the current directory (the
// samples read their data file from there) and removed at exit.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kumi::fuzz {

// `sample` names the folder, so that two targets run side by side apart.
inline std::string sampleRunFolder(const char* sample) {
  // A plain array: the clean-up at exit runs after every other static is gone.
  static char folder[64];
  if (folder[0] == '\0') {
    std::snprintf(folder, sizeof folder, "/tmp/kumi_%s_fuzz_XXXXXX", sample);
    if (mkdtemp(folder) == nullptr) std::abort();
    std::ofstream(std::string(folder) + "/WINPRM.cfg", std::ios::binary) << "3,\"" << folder << "/\"\r\n";
    if (chdir(folder) != 0) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
  }
  return folder;
}

}  // namespace kumi::fuzz
