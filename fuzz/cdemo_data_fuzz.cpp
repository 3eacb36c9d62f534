// cdemo's sample.dat: any bytes as the member list's file, read record by
// record and set as pages through the engine. The first call makes a scratch
// working folder holding WINPRM.cfg whose data folder is itself, and stays
// in it; inputs are cut after fourteen records (two pages) to keep runs short.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/sample_run_folder.h"
#include "samples/cdemo/member_file.h"
#include "samples/cdemo/member_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("KUMI_MSGBOX_LOG", "/dev/null", 1);
  const std::string file = kumi::fuzz::sampleRunFolder("cdemo") + "/sample.dat";
  const size_t kept = std::min<size_t>(size, 14 * kumi::samples::cdemo::kRecordBytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(kept));
  static kumi::client::CallSet set;
  // The file is there: the list must be set.
  if (kumi::samples::cdemo::runMemberList(set, file) != 0) std::abort();
  return 0;
}
