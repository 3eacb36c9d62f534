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

#include "fuzz/sample_run_folder.h"
#include "samples/demo3/directory_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  const std::string dir = kumi::fuzz::sampleRunFolder("demo3");
  const size_t kept = std::min<size_t>(size, 14 * kumi::samples::kMemberRecordSize);
  std::ofstream(dir + "/SAMPLE.DAT", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(kept));
  static kumi::client::CallSet set;
  kumi::samples::DirectoryRun run(set);
  if (!run.run(dir + "/SAMPLE.DAT")) std::abort();  // the file is there: it must run
  return 0;
}
