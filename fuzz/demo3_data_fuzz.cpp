// demo3's SAMPLE.DAT: any bytes as the member file, read record by record and
// set as a directory through the engine. The first call makes a scratch
// working folder holding WINPRM.cfg whose data folder is itself, and stays
// in it; inputs are cut after fourteen records (two pages) to keep runs short.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "samples/demo3/directory_run.h"

namespace {

// The folder's name lives in static storage so that the clean-up at exit
// can still read it after the other statics are gone.
char gScratch[64];

const char* scratch() {
  if (gScratch[0] == '\0') {
    std::snprintf(gScratch, sizeof gScratch, "/tmp/kumi_demo3_fuzz_XXXXXX");
    if (mkdtemp(gScratch) == nullptr) std::abort();
    std::ofstream(std::string(gScratch) + "/WINPRM.cfg", std::ios::binary)
        << "3,\"" << gScratch << "/\"\r\n";
    if (chdir(gScratch) != 0) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(gScratch, ec);
    });
  }
  return gScratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  const std::string dir = scratch();
  const size_t kept = std::min<size_t>(size, 14 * kumi::samples::kMemberRecordSize);
  std::ofstream(dir + "/SAMPLE.DAT", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(kept));
  static kumi::client::CallSet set;
  kumi::samples::DirectoryRun run(set);
  if (!run.run(dir + "/SAMPLE.DAT")) std::abort();  // the file is there: it must run
  return 0;
}
